#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/stepdash";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/stepdash";
  return ".stepdash";
}

std::string DefaultAssetsDirectory() {
#ifdef STEPDASH_ASSETS_DIR
  return STEPDASH_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::string& DataDir() {
  static std::string dir = DefaultDataDirectory();
  return dir;
}

std::string& AssetsDir() {
  static std::string dir = DefaultAssetsDirectory();
  return dir;
}

}  // namespace

const std::string& Paths::DataDirectory() { return DataDir(); }

void Paths::SetDataDirectory(std::string directory) { DataDir() = std::move(directory); }

bool Paths::EnsureDataDirectory(std::string* error) {
  // Only the non-throwing forms: a name too long, a symlink loop or a folder
  // we may not look into must give a message, never abort the program.
  std::error_code ec;
  std::filesystem::create_directories(DataDir(), ec);
  std::error_code statError;
  const bool isDirectory = std::filesystem::is_directory(DataDir(), statError);
  if (isDirectory) return true;
  if (error) {
    const std::error_code& cause = ec ? ec : statError;
    *error = cause ? cause.message() : std::string("not a directory");
  }
  return false;
}

const std::string& Paths::AssetsDirectory() { return AssetsDir(); }

void Paths::SetAssetsDirectory(std::string directory) { AssetsDir() = std::move(directory); }

}  // namespace engine
