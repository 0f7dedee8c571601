#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/ui/sprite.h"

namespace engine::ui {
namespace {

std::shared_ptr<Sprite> MakeSprite(int width, int height) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture.width = std::max(1, width);
  sprite->texture.height = std::max(1, height);
  sprite->texture.rgba.assign(
      static_cast<size_t>(sprite->texture.width) * sprite->texture.height * 4, 255);
  sprite->texture.version = NextBitmapVersion();
  return sprite;
}

// Signed distance from a pixel centre to a rounded rectangle's edge
// (negative inside).
float RoundedRectDistance(float px, float py, float width, float height, float radius) {
  const float hx = width * 0.5f, hy = height * 0.5f;
  const float qx = std::abs(px - hx) - (hx - radius);
  const float qy = std::abs(py - hy) - (hy - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

void FillShape(Sprite& sprite, float radius, float outline) {
  Bitmap& b = sprite.texture;
  const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
  radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, w, h, radius);
      // Half a pixel of ramp on each side of the edge smooths it.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (outline > 0) coverage = std::min(coverage, std::clamp(d + outline + 0.5f, 0.0f, 1.0f));
      b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(coverage * 255));
    }
  }
}

// The shapes a scene asks for on every load (each screen's panels, every
// shop card's pills and circles) were painted again each time, a sqrt per
// pixel: each shape is painted the first time its arguments are asked for
// and shared after, for the life of the process.
template <typename... Args>
std::shared_ptr<Sprite>& Slot(char kind, const Args&... args) {
  static std::unordered_map<std::string, std::shared_ptr<Sprite>> shapes;
  std::string key(1, kind);
  (key.append(reinterpret_cast<const char*>(&args), sizeof(args)), ...);
  return shapes[key];
}

// Whether a point lies inside a closed polygon (even-odd rule).
bool InsidePolygon(const float (*corners)[2], int count, float x, float y) {
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const float xi = corners[i][0], yi = corners[i][1];
    const float xj = corners[j][0], yj = corners[j][1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

std::shared_ptr<Sprite> SpriteShapes::RoundedRect(int width, int height, float radius,
                                                  float outline) {
  std::shared_ptr<Sprite>& slot = Slot('r', width, height, radius, outline);
  if (slot) return slot;
  auto sprite = MakeSprite(width, height);
  FillShape(*sprite, radius, outline);
  const float r = std::clamp(radius, 0.0f, std::min(sprite->width(), sprite->height()) * 0.5f);
  // One pixel past the corner keeps the ramp out of the stretched middle.
  const float border = std::min(std::ceil(std::max(r, outline)) + 1,
                                std::min(sprite->width(), sprite->height()) * 0.5f);
  sprite->border = {border, border, border, border};
  slot = sprite;
  return sprite;
}

std::shared_ptr<Sprite> SpriteShapes::Circle(int diameter, float outline) {
  std::shared_ptr<Sprite>& slot = Slot('c', diameter, outline);
  if (slot) return slot;
  auto sprite = MakeSprite(diameter, diameter);
  FillShape(*sprite, static_cast<float>(sprite->texture.width) * 0.5f, outline);
  slot = sprite;
  return sprite;
}

std::shared_ptr<Sprite> SpriteShapes::Star(int size, float innerRatio) {
  std::shared_ptr<Sprite>& slot = Slot('s', size, innerRatio);
  if (slot) return slot;
  auto sprite = MakeSprite(size, size);
  Bitmap& b = sprite->texture;
  const float half = static_cast<float>(b.width) * 0.5f;
  const float outer = half * 0.98f, inner = outer * std::clamp(innerRatio, 0.05f, 1.0f);
  // Ten corners, outer and inner in turn, from the top point clockwise; rows
  // run top first, so up is -y. The star's middle sits a little low, as
  // drawn stars do, so it looks centred in its square.
  float corners[10][2];
  for (int i = 0; i < 10; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
    const float r = i % 2 == 0 ? outer : inner;
    corners[i][0] = half + r * std::sin(angle);
    corners[i][1] = half * 1.08f - r * std::cos(angle);
  }
  constexpr int kSamples = 4;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
          const float v = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
          if (InsidePolygon(corners, 10, u, v)) ++hits;
        }
      }
      b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3] =
          static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  }
  slot = sprite;
  return sprite;
}

std::shared_ptr<Sprite> SpriteShapes::Gradient(int width, int height, Color from, Color to,
                                               bool vertical) {
  std::shared_ptr<Sprite>& slot = Slot('g', width, height, from, to, vertical);
  if (slot) return slot;
  auto sprite = MakeSprite(width, height);
  Bitmap& b = sprite->texture;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      // Rows are stored top first; the gradient runs bottom to top.
      const float t = vertical
                          ? (b.height == 1 ? 0.0f : 1.0f - static_cast<float>(y) / (b.height - 1))
                          : (b.width == 1 ? 0.0f : static_cast<float>(x) / (b.width - 1));
      const Color32 c = Color::Lerp(from, to, t);
      uint8_t* p = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  slot = sprite;
  return sprite;
}

std::shared_ptr<Sprite> SpriteShapes::White() {
  auto sprite = MakeSprite(4, 4);
  sprite->border = {1, 1, 1, 1};
  return sprite;
}

}  // namespace engine::ui
