#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// How much outside JSON we are willing to read: a script, a settings asset
/// or a service's answer. Anything larger or deeper is refused before it is
/// parsed, so a hostile file can neither exhaust memory nor the stack.
struct JsonLimits {
  size_t maxBytes = size_t{16} << 20;
  int maxDepth = 64;
};

/// The one reader of JSON that comes from outside the program. Errors are
/// short: they quote at most a small excerpt of what was read.
class JsonInput {
 public:
  /// Longest piece of outside text quoted back in a message.
  static constexpr size_t kExcerptLength = 40;

  /// Parses `text` within `limits`; on failure leaves `out` alone and says why.
  static bool Parse(std::string_view text, nlohmann::json* out, std::string* error,
                    const JsonLimits& limits = {});
  /// Reads and parses a file; a folder, a missing file or one over the size
  /// cap is refused with its own message (which names the path).
  static bool ReadFile(const std::string& path, nlohmann::json* out, std::string* error,
                       const JsonLimits& limits = {});
  /// A short, printable rendering of a value for messages: strings cut to
  /// `kExcerptLength` bytes (on a character boundary), containers named by kind.
  static std::string Excerpt(const nlohmann::json& value);
  /// Outside text (a name, a key) cut to `kExcerptLength` bytes on a
  /// character boundary, "..." marking the cut; shorter text as it is.
  static std::string Shorten(const std::string& text);

  /// A whole number that fits the target type; floats with a fraction, or out
  /// of range, are refused (the target is left alone).
  static bool ToInt(const nlohmann::json& value, int* out);
  static bool ToInt64(const nlohmann::json& value, int64_t* out);
  /// A finite number within float range (1e39 is refused, not turned into infinity).
  static bool ToFloat(const nlohmann::json& value, float* out);
};

}  // namespace engine
