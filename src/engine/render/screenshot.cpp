/*
 * Converts between bottom-up RGBA textures and image files that hold the top row first. Writing
 * and reading both reverse the rows, so a picture that makes the round trip keeps its orientation.
 * Failures return false, with the reason in `error` unless that is null.
 */
#include "engine/render/screenshot.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>

namespace engine {

bool WritePng(const Texture& image, const std::string& path, std::string* error) {
  if (!image.IsValid()) {
    if (error) *error = "the image is empty";
    return false;
  }
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> flipped(image.rgba.size());
  for (int y = 0; y < image.height; ++y) {
    // In an image three rows high, row 0 goes to 2, row 1 stays and row 2 goes to 0.
    std::memcpy(&flipped[static_cast<size_t>(image.height - 1 - y) * row],
                &image.rgba[static_cast<size_t>(y) * row], row);
  }
  // Encoded in memory and written by us: the library's own file writer
  // reports success even when the disk is full.
  std::vector<uint8_t> png;
  // The encoder may deliver its output in pieces, so each call appends. The lambda captures
  // nothing because it must convert to a plain function pointer; the vector arrives through
  // `context`.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, flipped.data(),
                              static_cast<int>(row))) {
    if (error) *error = "cannot encode the picture for '" + path + "'";
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) {
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered bytes, so a late write error still reaches the stream state tested
    // below, as does a failed open.
    file.close();
  }
  if (!file) {
    if (error) *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Texture& out, std::string* error) {
  int width = 0, height = 0, channels = 0;
  // The final 4 requests RGBA whatever the file stores, which the row size below relies on;
  // `channels` receives the file's own count.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    if (error)
      *error = "cannot read '" + path +
               "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return false;
  }
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(&out.rgba[static_cast<size_t>(height - 1 - y) * row],
                pixels + static_cast<size_t>(y) * row, row);
  }
  stbi_image_free(pixels);
  ++out.version;
  return true;
}

}  // namespace engine
