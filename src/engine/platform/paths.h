#pragma once

#include <string>

namespace engine {

/// Where the game keeps what it writes (the key-value store, logs).
/// Defaults to $XDG_DATA_HOME/stepdash, else ~/.local/share/stepdash.
class Paths {
 public:
  static const std::string& DataDirectory();
  static void SetDataDirectory(std::string directory);
  /// Creates the data directory (and parents) if needed; false when it cannot.
  static bool EnsureDataDirectory(std::string* error = nullptr);
  /// Folder of the shipped assets (string tables, settings).
  static const std::string& AssetsDirectory();
  static void SetAssetsDirectory(std::string directory);
};

}  // namespace engine
