/*
 * Turns an image's settings into quads. PopulateQuads adjusts one rectangle and its texture
 * coordinates together for simple and filled images, while a sliced image with a texture goes to
 * AddSliced, which cuts it into a grid of nine. Each path ends in AddQuad, so pieces shrunk to
 * nothing vanish there.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine::ui {
namespace {

void AddSliced(std::vector<DrawQuad>& out, const Sprite& sprite, const GraphicContext& c,
               bool fillCenter) {
  const Bitmap* texture = &sprite.texture;
  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  const Rect& r = c.worldRect;
  // Borders in rendered pixels, shrunk together when the rect is too small for them.
  float left = sprite.border.x / sprite.pixelsPerUnit * c.pixelScale.x;
  // The border's x, y, z and w are the left, bottom, right and top widths in texture pixels.
  float right = sprite.border.z / sprite.pixelsPerUnit * c.pixelScale.x;
  float bottom = sprite.border.y / sprite.pixelsPerUnit * c.pixelScale.y;
  float top = sprite.border.w / sprite.pixelsPerUnit * c.pixelScale.y;
  // Two borders of 30 in a rect 40 wide are scaled by 40/60 to 20 each, leaving the middle column
  // no width. Without this the columns would overlap.
  if (left + right > r.width && left + right > 0) {
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
  // These use the unshrunk borders, so a squeezed corner still shows its whole part of the
  // texture.
  const float us[4] = {0, sprite.border.x / tw, 1 - sprite.border.z / tw, 1};
  const float vs[4] = {0, sprite.border.y / th, 1 - sprite.border.w / th, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      Graphic::AddQuad(out, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                       Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), c.color, texture,
                       c.clip);
    }
  }
}

}  // namespace

void Image::PopulateQuads(std::vector<DrawQuad>& out, const GraphicContext& context) {
  const Bitmap* texture = sprite && sprite->texture.width > 0 ? &sprite->texture : nullptr;
  Rect rect = context.worldRect;
  Rect uv(0, 0, 1, 1);
  switch (type) {
    case Type::Sliced:
      if (texture) {
        AddSliced(out, *sprite, context, fillCenter);
        return;
      }
      // Without a texture there is nothing to slice, and the plain rectangle below is drawn.
      break;
    case Type::Filled: {
      const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
      if (fillMethod == FillMethod::Horizontal) {
        const float w = rect.width * amount;
        // With amount 0.25, a rect from 0 to 200 becomes 150 to 200 and shows u from 0.75 to 1, so
        // the sprite is cropped and not squashed. The right edge must be read before the width
        // changes.
        if (fillOrigin == 1) {
          rect.x = rect.xMax() - w;
          uv = Rect(1 - amount, 0, amount, 1);
        } else {
          uv = Rect(0, 0, amount, 1);
        }
        rect.width = w;
      } else {
        const float h = rect.height * amount;
        if (fillOrigin == 1) {
          rect.y = rect.yMax() - h;
          uv = Rect(0, 1 - amount, 1, amount);
        } else {
          uv = Rect(0, 0, 1, amount);
        }
        rect.height = h;
      }
      break;
    }
    case Type::Simple:
      if (preserveAspect && texture) {
        const float aspect =
            static_cast<float>(texture->width) / static_cast<float>(texture->height);
        // Taken before resizing, so the smaller rect can be centred again: a square sprite in a
        // 200 by 100 rect becomes 100 by 100, inset 50 on each side.
        const Vector2 centre = rect.center();
        if (rect.width / rect.height > aspect) {
          rect.width = rect.height * aspect;
        } else {
          rect.height = rect.width / aspect;
        }
        rect.x = centre.x - rect.width * 0.5f;
        rect.y = centre.y - rect.height * 0.5f;
      }
      break;
  }
  AddQuad(out, rect, uv, context.color, texture, context.clip);
}

}  // namespace engine::ui
