#pragma once

#include <optional>
#include <string>

namespace engine {

/// Text resources the game ships, found by name in the assets folder.
class TextResource {
 public:
  /// Larger files are refused: a resource is a list or a table, not a dump.
  static constexpr size_t kMaxBytes = 1 << 20;
  /// The whole text of `name` (a path inside the assets folder), or none
  /// with a warning when it is missing, unreadable or too large.
  static std::optional<std::string> Load(const std::string& name);
};

}  // namespace engine
