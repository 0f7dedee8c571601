/*
 * Makes and edits RGBA images in memory. Solid allocates the buffer and fills it through SetPixel;
 * SoftDisc starts from Solid and overwrites the pixels. SetPixel and GetPixel convert between
 * float channels and bytes, and neither touches `version`.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t ToByte(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color) {
  auto texture = std::make_shared<Texture>();
  // At least one pixel each way, so SetPixel's IsValid check passes and SoftDisc never divides by
  // a zero `half`.
  texture->width = std::max(1, width);
  texture->height = std::max(1, height);
  texture->rgba.resize(static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) *
                       4);
  for (int y = 0; y < texture->height; ++y) {
    for (int x = 0; x < texture->width; ++x) texture->SetPixel(x, y, color);
  }
  return texture;
}

std::shared_ptr<Texture> Texture::SoftDisc(int size) {
  auto texture = Solid(size, size, Color::clear());
  texture->name = "SoftDisc";
  const float half = static_cast<float>(texture->width) * 0.5f;
  for (int y = 0; y < texture->height; ++y) {
    for (int x = 0; x < texture->width; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Smoothstep from the rim inwards: a dark core with a soft edge.
      const float t = std::clamp((1.0f - r) / 0.6f, 0.0f, 1.0f);
      // Alpha is full up to r = 0.4, and r = 0.7 gives t = 0.5 and alpha 0.5. Clear pixels stay
      // white, so smooth sampling does not darken the edge.
      texture->SetPixel(x, y, Color(1, 1, 1, t * t * (3 - 2 * t)));
    }
  }
  return texture;
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height || !IsValid()) return;
  uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || !IsValid()) return Color::clear();
  const uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
