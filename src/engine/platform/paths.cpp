#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/stepdash";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/stepdash";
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
  std::error_code ec;
  std::filesystem::create_directories(DataDir(), ec);
  if (ec && !std::filesystem::is_directory(DataDir())) {
    if (error) *error = ec.message();
    return false;
  }
  return true;
}

const std::string& Paths::AssetsDirectory() { return AssetsDir(); }

void Paths::SetAssetsDirectory(std::string directory) { AssetsDir() = std::move(directory); }

}  // namespace engine
