#pragma once

#include <string>

#include "engine/render/texture.h"

namespace engine {

/// Writes an image (rows bottom up, as frames are read back) to a PNG file
/// with the top row first. On failure returns false and says why in `error`.
bool WritePng(const Texture& image, const std::string& path, std::string* error);

/// Reads a PNG into a Texture with rows bottom up (tests, tools).
bool ReadPng(const std::string& path, Texture& out, std::string* error);

}  // namespace engine
