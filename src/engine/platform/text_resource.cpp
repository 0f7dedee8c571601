/*
 * Reads a file under the assets directory into a string, asking for its size first so that a
 * missing or oversized one is turned down with a warning before its contents are read.
 */
#include "engine/platform/text_resource.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace engine {

std::optional<std::string> TextResource::Load(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(Paths::AssetsDirectory()) / name;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    Log::Warning("TextResource : Load : cannot read " + path.string() + " (" + error.message() +
                 ")");
    return std::nullopt;
  }
  if (size > kMaxBytes) {
    Log::Warning("TextResource : Load : " + path.string() + " is larger than " +
                 std::to_string(kMaxBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Reading through the buffer leaves the state of `in` alone, so this catches a file that did not
  // open. An empty file marks only `text` as failed and still returns an empty string.
  if (!in && !in.eof()) {
    Log::Warning("TextResource : Load : cannot read " + path.string());
    return std::nullopt;
  }
  return text.str();
}

}  // namespace engine
