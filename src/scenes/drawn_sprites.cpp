/*
 * Draws the game's small pictures in code: shapes are painted into square RGBA bitmaps and handed
 * out as shared sprites. A Shape pairs an inside-test in 0..1 coordinates with a bounding box, and
 * Both, Either and Without combine shapes into new ones. A Painter blends shapes in call order, so
 * later shapes cover earlier ones, and Finish gives the bitmap away. The public functions reach
 * their Paint function through PaintedOnce, which keeps the result, so equal arguments return the
 * same sprite object and a change to its pixels would show wherever it is used.
 */
#include "scenes/drawn_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/math/color.h"
#include "engine/ui/sprite.h"

namespace scenes {
namespace {

using engine::Color;
using engine::ui::Sprite;

// A test in unit coordinates (x to the right, y down, both 0..1) and the
// box the shape lies within, so a paint tests only the pixels it may cover.
struct Shape {
  // True where the point belongs to the shape. It is a pure function of the point, which lets the
  // combinators copy it and call it in any order.
  std::function<bool(float x, float y)> test;
  // The box may be larger than the shape, which only costs extra tests, but must not be smaller,
  // or Paint cuts the shape off. The default covers the whole picture.
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// A transparent picture that shapes are painted over, each edge smoothed
// by four by four samples per pixel.
class Painter {
 public:
  // A size of zero or less becomes 1, so there is at least one pixel and no division by zero in
  // Paint. The factors are widened to size_t before multiplying so that a large size does not
  // overflow int. All bytes start at 0, which is fully transparent.
  explicit Painter(int size) : size_(std::max(1, size)) {
    sprite_ = std::make_shared<Sprite>();
    sprite_->texture.width = size_;
    sprite_->texture.height = size_;
    sprite_->texture.rgba.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_) * 4, 0);
  }

  // Counts how many of a pixel's 16 samples hit the shape and uses that share as coverage: 8 hits
  // with an opaque colour give an alpha of 0.5. Must not be called after Finish, which leaves no
  // sprite to paint on.
  void Paint(const Shape& shape, Color color) {
    constexpr int kSamples = 4;
    std::vector<uint8_t>& px = sprite_->texture.rgba;
    // A pixel more on each side than the box: no sample outside it can hit.
    const float size = static_cast<float>(size_);
    // First pixel to test. The clamp matters for shapes that reach past the picture, such as the
    // crown's left ball, which starts at -0.005. With size 64 and a box from 0.25 to 0.5 the
    // pixels tested are 15 to 32.
    const auto from = [&](float edge) {
      return std::clamp(static_cast<int>(std::floor(edge * size)) - 1, 0, size_);
    };
    // One past the last pixel to test, hence the ceil; the clamp to size_ keeps the pixel index
    // inside the buffer.
    const auto to = [&](float edge) {
      return std::clamp(static_cast<int>(std::ceil(edge * size)) + 1, 0, size_);
    };
    const int yEnd = to(shape.y1), xEnd = to(shape.x1);
    for (int y = from(shape.y0); y < yEnd; ++y) {
      for (int x = from(shape.x0); x < xEnd; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            // Samples sit at the centres of a 4 by 4 grid within the pixel, at offsets 0.125,
            // 0.375, 0.625 and 0.875, so none falls on a pixel's border.
            const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                            static_cast<float>(size_);
            const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                            static_cast<float>(size_);
            if (shape.test(u, v)) ++hits;
          }
        }
        // Pixels the shape misses keep their bytes exactly and skip the blend.
        if (hits == 0) continue;
        const float a = color.a * static_cast<float>(hits) / (kSamples * kSamples);
        uint8_t* p =
            &px[(static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)) * 4];
        // Straight alpha "over": the new colour over what is there.
        const float below = static_cast<float>(p[3]) / 255.0f;
        // Straight alpha keeps colour apart from opacity, so the mix is divided by the resulting
        // alpha. White at half coverage on an empty pixel gives out = 0.5 and mixed = 0.5 / 0.5 =
        // 1: the edge stays pure white with alpha 128 and gets no dark fringe. The same white over
        // opaque black gives out = 1 and a grey of 128.
        const float out = a + below * (1 - a);
        const float channels[3] = {color.r, color.g, color.b};
        for (int c = 0; c < 3; ++c) {
          const float under = static_cast<float>(p[c]) / 255.0f;
          // The result is still empty when a fully transparent colour meets an empty pixel; the
          // test on out avoids 0 / 0 there.
          const float mixed = out > 0 ? (channels[c] * a + under * below * (1 - a)) / out : 0;
          p[c] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
        }
        p[3] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
      }
    }
  }

  // Ends the painting: stamps the bitmap with a new version now that its pixels are final, then
  // moves the sprite out. The painter holds nothing afterwards, so call this once and last.
  std::shared_ptr<Sprite> Finish() {
    sprite_->texture.version = engine::ui::NextBitmapVersion();
    return std::move(sprite_);
  }

 private:
  int size_;
  std::shared_ptr<Sprite> sprite_;
};

// Scales the offset from the centre by the radii, which turns the ellipse into a unit circle. Both
// radii are divisors and must be above zero.
Shape Ellipse(float cx, float cy, float rx, float ry) {
  return {[=](float x, float y) {
            const float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
          },
          cx - rx, cy - ry, cx + rx, cy + ry};
}
Shape Disc(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
Shape Box(float x0, float y0, float x1, float y1) {
  return {[=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, x0, y0, x1,
          y1};
}
// Takes the corners in order, clockwise or not; the last one joins back to the first. The box
// starts inverted (1 down to 0) so that the corners stretch it to fit. An empty list hits nothing.
Shape Polygon(std::vector<std::pair<float, float>> points) {
  Shape shape{nullptr, 1, 1, 0, 0};
  for (const auto& [x, y] : points) {
    shape.x0 = std::min(shape.x0, x);
    shape.y0 = std::min(shape.y0, y);
    shape.x1 = std::max(shape.x1, x);
    shape.y1 = std::max(shape.y1, y);
  }
  // The points are moved only here, after the loop above has read them for the box.
  shape.test = [points = std::move(points)](float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // Even-odd rule: each edge crossed to the right of the point flips the answer. The first
      // comparison skips level edges, so yj - yi is never 0, and counts a corner shared by two
      // edges correctly. For the play triangle and the point (0.5, 0.5), the left edge at x = 0.28
      // is not to the right, the lower edge reaches x = 0.86 and flips, and the upper edge is not
      // crossed, so the point is inside.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
  return shape;
}
// A point in both shapes lies in both boxes, so their overlap is enough. Shapes that do not meet
// may give an inverted box, and nothing is painted.
Shape Both(Shape a, Shape b) {
  return {[a = a.test, b = b.test](float x, float y) { return a(x, y) && b(x, y); },
          std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
// Joining shapes before painting counts a sample once even where they overlap, so a translucent
// colour would not double up and a shared edge leaves no seam.
Shape Either(Shape a, Shape b) {
  return {[a = a.test, b = b.test](float x, float y) { return a(x, y) || b(x, y); },
          std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Cutting can only shrink the first shape, so its box still holds; the second shape's box plays no
// part.
Shape Without(Shape a, Shape b) {
  return {[a = a.test, b = b.test](float x, float y) { return a(x, y) && !b(x, y); }, a.x0, a.y0,
          a.x1, a.y1};
}

// Points within `r` of the segment from (ax, ay) to (bx, by): a stroke with round ends.
Shape Stroke(float ax, float ay, float bx, float by, float r) {
  // Projects the point onto the segment, with t clamped to its ends, and compares squared
  // distances to spare a root. The two ends must differ, since the squared length is a divisor.
  // For the flag's pole, (0.25, 0.5) is 0.03 from the line, and 0.0009 is below 0.045 squared,
  // 0.002025, so it hits.
  return {[=](float x, float y) {
            const float dx = bx - ax, dy = by - ay;
            const float t =
                std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            const float ex = x - (ax + t * dx), ey = y - (ay + t * dy);
            return ex * ex + ey * ey <= r * r;
          },
          std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
}

// Painting tests every shape sixteen times a pixel, and the race scene asks
// for the same pictures on every load (each shop card for a crown, a padlock
// and a tick): each picture is painted the first time its arguments are
// asked for and shared after, for the life of the process.
template <typename... Args>
std::shared_ptr<Sprite> PaintedOnce(std::shared_ptr<Sprite> (*paint)(Args...), Args... args) {
  // One map per argument list, not per picture: the painters that take just a size share it, and
  // the function's address at the front of the key keeps them apart. Nothing locks it, so calls
  // must not overlap on different threads.
  static std::unordered_map<std::string, std::shared_ptr<Sprite>> pictures;
  // The key is made of raw bytes, so arguments must be plain values that fully describe the
  // picture. Colours that differ in the last bit count as different pictures.
  std::string key(reinterpret_cast<const char*>(&paint), sizeof(paint));
  (key.append(reinterpret_cast<const char*>(&args), sizeof(args)), ...);
  // The reference stays valid because map elements do not move. If painting throws, the slot stays
  // empty and the next call tries again.
  std::shared_ptr<Sprite>& slot = pictures[key];
  if (!slot) slot = paint(args...);
  return slot;
}

constexpr Color kGold{1.0f, 0.78f, 0.16f, 1};
constexpr Color kGoldDark{0.80f, 0.52f, 0.05f, 1};
constexpr Color kInk{0.12f, 0.10f, 0.16f, 1};

// Hue in turns, of any size: only its fraction counts, so 1.11 equals 0.11. The six cases are the
// sixths of the colour wheel. Hue 0.5 with s 0.55 and v 0.92 gives i = 3, f = 0 and p = 0.414, so
// the colour is (0.414, 0.92, 0.92).
Color Hsv(float h, float s, float v) {
  h = (h - std::floor(h)) * 6;
  // The remainder matters when a tiny negative hue rounds up to a whole turn: 6 then becomes 0,
  // the same red.
  const int i = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

void PaintEyes(Painter& p, int style, float y) {
  switch (style) {
    case 0:  // round
      p.Paint(Disc(0.39f, y, 0.045f), kInk);
      p.Paint(Disc(0.61f, y, 0.045f), kInk);
      break;
    case 1:  // happy arcs
      // A lower disc cuts away all but the top of the first, which leaves an arc 0.035 thick in
      // the middle with its ends pointing down.
      p.Paint(Without(Disc(0.39f, y + 0.02f, 0.055f), Disc(0.39f, y + 0.05f, 0.05f)), kInk);
      p.Paint(Without(Disc(0.61f, y + 0.02f, 0.055f), Disc(0.61f, y + 0.05f, 0.05f)), kInk);
      break;
    default:  // wide, with a shine
      p.Paint(Disc(0.39f, y, 0.065f), Color::white());
      p.Paint(Disc(0.61f, y, 0.065f), Color::white());
      p.Paint(Disc(0.40f, y + 0.01f, 0.035f), kInk);
      p.Paint(Disc(0.62f, y + 0.01f, 0.035f), kInk);
      break;
  }
}

void PaintMouth(Painter& p, int style) {
  switch (style) {
    case 0:  // smile
      // The box removes everything down to y = 0.63, so only the lower bowl of the ellipse is left
      // as a smile.
      p.Paint(Without(Ellipse(0.5f, 0.62f, 0.12f, 0.09f), Box(0, 0, 1, 0.63f)), kInk);
      break;
    case 1:  // open
      p.Paint(Ellipse(0.5f, 0.68f, 0.06f, 0.045f), Color(0.55f, 0.12f, 0.15f, 1));
      break;
    default:  // grin
      p.Paint(Without(Ellipse(0.5f, 0.63f, 0.14f, 0.1f), Box(0, 0, 1, 0.64f)), kInk);
      p.Paint(Box(0.42f, 0.645f, 0.58f, 0.67f), Color::white());
      break;
  }
}

std::shared_ptr<Sprite> PaintCrown(int size) {
  Painter p(size);
  const std::vector<std::pair<float, float>> outline = {
      {0.10f, 0.80f}, {0.05f, 0.32f}, {0.30f, 0.55f}, {0.50f, 0.18f},
      {0.70f, 0.55f}, {0.95f, 0.32f}, {0.90f, 0.80f}};
  p.Paint(Polygon(outline), kGoldDark);
  // Shrinks the outline towards (0.5, 0.52), so the dark gold below shows as a rim: the corner
  // (0.10, 0.80) moves to about (0.148, 0.761). The band painted next covers the lower edge.
  std::vector<std::pair<float, float>> inner;
  for (const auto& [x, y] : outline)
    inner.emplace_back(0.5f + (x - 0.5f) * 0.88f, 0.52f + (y - 0.52f) * 0.86f);
  p.Paint(Polygon(inner), kGold);
  p.Paint(Box(0.12f, 0.72f, 0.88f, 0.86f), kGoldDark);
  p.Paint(Disc(0.05f, 0.30f, 0.055f), kGold);
  p.Paint(Disc(0.50f, 0.16f, 0.06f), kGold);
  p.Paint(Disc(0.95f, 0.30f, 0.055f), kGold);
  p.Paint(Disc(0.50f, 0.62f, 0.06f), Color(0.90f, 0.15f, 0.25f, 1));
  p.Paint(Disc(0.30f, 0.66f, 0.04f), Color(0.20f, 0.55f, 0.95f, 1));
  p.Paint(Disc(0.70f, 0.66f, 0.04f), Color(0.20f, 0.75f, 0.40f, 1));
  return p.Finish();
}

std::shared_ptr<Sprite> PaintCheck(int size) {
  Painter p(size);
  p.Paint(Stroke(0.18f, 0.52f, 0.40f, 0.74f, 0.085f), Color::white());
  // Starts where the first stroke ends, so the round ends merge into a smooth corner.
  p.Paint(Stroke(0.40f, 0.74f, 0.82f, 0.28f, 0.085f), Color::white());
  return p.Finish();
}

std::shared_ptr<Sprite> PaintPlay(int size) {
  Painter p(size);
  // The triangle spans 0.28 to 0.86, right of the middle, because its weight lies towards the flat
  // side: its centroid is at x = 0.47.
  p.Paint(Polygon({{0.28f, 0.18f}, {0.86f, 0.5f}, {0.28f, 0.82f}}), Color::white());
  return p.Finish();
}

std::shared_ptr<Sprite> PaintFinishFlag(int size) {
  Painter p(size);
  p.Paint(Stroke(0.22f, 0.08f, 0.22f, 0.94f, 0.045f), kInk);
  p.Paint(Box(0.24f, 0.1f, 0.88f, 0.56f), kInk);
  constexpr int kSquares = 4;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < kSquares; ++col) {
      // Only squares with an even sum are painted, six of the twelve; the dark ones are the cloth
      // showing through. The grid ends at x = 0.85 and y = 0.55, inside the cloth, which leaves a
      // dark border.
      if ((row + col) % 2) continue;
      const float x0 = 0.27f + static_cast<float>(col) * 0.145f;
      const float y0 = 0.13f + static_cast<float>(row) * 0.14f;
      p.Paint(Box(x0, y0, x0 + 0.145f, y0 + 0.14f), Color::white());
    }
  }
  return p.Finish();
}

std::shared_ptr<Sprite> PaintHand(int size) {
  Painter p(size);
  const Color shade(0.72f, 0.74f, 0.8f, 1);
  // The outline a shade darker, so the white hand reads on a light sky.
  const auto hand = [](float grow) {
    // Each radius grows by the same amount, so the larger hand sticks out evenly round the white
    // one painted over it.
    const Shape finger = Stroke(0.42f, 0.12f, 0.42f, 0.55f, 0.075f + grow);
    const Shape palm = Ellipse(0.52f, 0.7f, 0.22f + grow, 0.2f + grow);
    const Shape thumb = Stroke(0.33f, 0.62f, 0.22f, 0.5f, 0.065f + grow);
    const Shape knuckles = Stroke(0.55f, 0.5f, 0.68f, 0.52f, 0.08f + grow);
    return Either(Either(finger, palm), Either(thumb, knuckles));
  };
  p.Paint(hand(0.025f), shade);
  p.Paint(hand(0), Color::white());
  return p.Finish();
}

std::shared_ptr<Sprite> PaintCoin(int size) {
  Painter p(size);
  p.Paint(Disc(0.5f, 0.5f, 0.48f), kGoldDark);
  p.Paint(Disc(0.5f, 0.5f, 0.40f), kGold);
  // A disc less a smaller one leaves a ring 0.06 wide.
  p.Paint(Without(Disc(0.5f, 0.5f, 0.30f), Disc(0.5f, 0.5f, 0.24f)), kGoldDark);
  p.Paint(Box(0.46f, 0.34f, 0.54f, 0.66f), kGoldDark);
  return p.Finish();
}

std::shared_ptr<Sprite> PaintGem(int size) {
  Painter p(size);
  // The green of the gems on the stairs, so the counter shows what was picked up.
  const Color deep(0.07f, 0.64f, 0.27f, 1);
  const Color light(0.55f, 1.0f, 0.66f, 1);
  // The crown of the cut above the girdle, the pavilion down to its point.
  p.Paint(Polygon({{0.08f, 0.38f}, {0.28f, 0.14f}, {0.72f, 0.14f}, {0.92f, 0.38f}, {0.5f, 0.9f}}),
          deep);
  // The two light facets cover the middle of the stone; the deep green left at the sides gives it
  // its cut look.
  p.Paint(Polygon({{0.28f, 0.14f}, {0.72f, 0.14f}, {0.62f, 0.38f}, {0.38f, 0.38f}}), light);
  p.Paint(Polygon({{0.38f, 0.38f}, {0.62f, 0.38f}, {0.5f, 0.9f}}), light);
  return p.Finish();
}

// Paints from back to front: ears or crest, limbs, body, head, eyes, cap. Body and head hide the
// inner ends of the limbs. PaintIconPart repeats these shapes, so a change here belongs there too.
std::shared_ptr<Sprite> PaintFigureIcon(Color main, Color secondary, FigureAccessory accessory,
                                        int size) {
  Painter p(size);
  const Color shade(main.r * 0.78f, main.g * 0.78f, main.b * 0.78f, 1);
  // Behind the head first: ears and crests show round it.
  if (accessory == FigureAccessory::Ears) {
    p.Paint(Disc(0.35f, 0.15f, 0.07f), shade);
    p.Paint(Disc(0.65f, 0.15f, 0.07f), shade);
  }
  if (accessory == FigureAccessory::Crest) {
    p.Paint(
        Polygon({{0.40f, 0.20f}, {0.44f, 0.04f}, {0.50f, 0.16f}, {0.56f, 0.02f}, {0.60f, 0.20f}}),
        secondary);
  }
  p.Paint(Ellipse(0.425f, 0.83f, 0.055f, 0.13f), secondary);
  p.Paint(Ellipse(0.575f, 0.83f, 0.055f, 0.13f), secondary);
  p.Paint(Ellipse(0.30f, 0.58f, 0.055f, 0.15f), secondary);
  p.Paint(Ellipse(0.70f, 0.58f, 0.055f, 0.15f), secondary);
  p.Paint(Ellipse(0.5f, 0.60f, 0.17f, 0.20f), main);
  p.Paint(Disc(0.5f, 0.31f, 0.16f), main);
  p.Paint(Disc(0.44f, 0.31f, 0.025f), kInk);
  p.Paint(Disc(0.56f, 0.31f, 0.025f), kInk);
  if (accessory == FigureAccessory::Cap) {
    // The box cuts the disc off at y = 0.25, leaving a dome; the brim overlaps the cut and reaches
    // further right than left, so the cap points sideways.
    p.Paint(Without(Disc(0.5f, 0.29f, 0.17f), Box(0, 0.25f, 1, 1)), secondary);
    p.Paint(Box(0.42f, 0.23f, 0.74f, 0.27f), secondary);
  }
  return p.Finish();
}

// The parts of a figure's shop icon, as FigureIconParts lists them.
enum IconPart : int { kEars, kCrest, kLeftUpperLeg, kRightUpperLeg, kArms, kBody, kFace, kCap };

// One part of the figure of PaintFigureIcon, white (the ears a shade
// darker) for the skins to tint, the face in its own ink.
std::shared_ptr<Sprite> PaintIconPart(int part, int size) {
  Painter p(size);
  // The factor PaintFigureIcon darkens the ears by, so multiplying this grey by the main colour
  // gives about the same shade.
  const float shade = 0.78f;
  switch (part) {
    case kEars:
      p.Paint(Either(Disc(0.35f, 0.15f, 0.07f), Disc(0.65f, 0.15f, 0.07f)),
              Color(shade, shade, shade, 1));
      break;
    case kCrest:
      p.Paint(
          Polygon({{0.40f, 0.20f}, {0.44f, 0.04f}, {0.50f, 0.16f}, {0.56f, 0.02f}, {0.60f, 0.20f}}),
          Color::white());
      break;
    case kLeftUpperLeg:
      p.Paint(Ellipse(0.425f, 0.83f, 0.055f, 0.13f), Color::white());
      break;
    case kRightUpperLeg:
      p.Paint(Ellipse(0.575f, 0.83f, 0.055f, 0.13f), Color::white());
      break;
    case kArms:
      p.Paint(Either(Ellipse(0.30f, 0.58f, 0.055f, 0.15f), Ellipse(0.70f, 0.58f, 0.055f, 0.15f)),
              Color::white());
      break;
    case kBody:
      // Body and head form one part because both take the main colour.
      p.Paint(Either(Ellipse(0.5f, 0.60f, 0.17f, 0.20f), Disc(0.5f, 0.31f, 0.16f)), Color::white());
      break;
    case kFace:
      p.Paint(Either(Disc(0.44f, 0.31f, 0.025f), Disc(0.56f, 0.31f, 0.025f)), kInk);
      break;
    case kCap:
      p.Paint(Either(Without(Disc(0.5f, 0.29f, 0.17f), Box(0, 0.25f, 1, 1)),
                     Box(0.42f, 0.23f, 0.74f, 0.27f)),
              Color::white());
      break;
    default:
      // A part outside the list yields a fully transparent picture.
      break;
  }
  return p.Finish();
}

std::shared_ptr<Sprite> PaintPadlock(int size) {
  Painter p(size);
  p.Paint(Without(Disc(0.5f, 0.40f, 0.25f), Disc(0.5f, 0.40f, 0.16f)), Color::white());
  // Covers the lower part of the ring, so only the shackle's arch stays visible.
  p.Paint(Box(0.22f, 0.44f, 0.78f, 0.92f), Color::white());
  // Translucent black over the opaque white gives a grey of 166 and leaves the lock opaque.
  p.Paint(Disc(0.5f, 0.62f, 0.06f), Color(0, 0, 0, 0.35f));
  p.Paint(Box(0.48f, 0.62f, 0.52f, 0.78f), Color(0, 0, 0, 0.35f));
  return p.Finish();
}

// Derives every feature from the index alone, so a number always gives the same face. The index
// must not be negative, since its remainders pick from the tables.
std::shared_ptr<Sprite> PaintAvatar(int i, int size) {
  static constexpr Color kSkins[5] = {{1.0f, 0.86f, 0.72f, 1},
                                      {0.94f, 0.74f, 0.56f, 1},
                                      {0.78f, 0.56f, 0.38f, 1},
                                      {0.58f, 0.38f, 0.24f, 1},
                                      {0.40f, 0.26f, 0.17f, 1}};
  static constexpr Color kHair[4] = {{0.16f, 0.11f, 0.08f, 1},
                                     {0.55f, 0.30f, 0.12f, 1},
                                     {0.95f, 0.78f, 0.35f, 1},
                                     {0.75f, 0.22f, 0.12f, 1}};
  // Background and headwear together tell every picture from the others.
  const int background = i % 8;
  const int headwear = (i / 8) % 4;
  // 3 and 5 share no factor, so five neighbours get all five skins, in the order 0, 3, 1, 4, 2.
  const Color skin = kSkins[(i * 3) % 5];
  // Adding i / 8 varies the hair among pictures with the same background: 0 and 8 get hair 0 and
  // 1, where i % 4 would give 0 for both.
  const Color hair = kHair[(i + i / 8) % 4];
  // After 32 pictures background and headwear repeat, so the hue moves on by 0.03: picture 5 has
  // 0.625 and picture 37 has 0.655.
  const Color back =
      Hsv(static_cast<float>(background) / 8.0f + 0.03f * static_cast<float>(i / 32), 0.55f, 0.92f);
  Painter p(size);
  p.Paint(Disc(0.5f, 0.5f, 0.5f), back);
  // Shoulders at the foot of the circle.
  p.Paint(Both(Disc(0.5f, 0.5f, 0.5f), Ellipse(0.5f, 1.02f, 0.36f, 0.22f)),
          Hsv(static_cast<float>(i) * 0.37f, 0.6f, 0.6f));
  switch (headwear) {
    case 0:  // round ears: a little animal
      p.Paint(Disc(0.27f, 0.27f, 0.1f), skin);
      p.Paint(Disc(0.73f, 0.27f, 0.1f), skin);
      p.Paint(Disc(0.27f, 0.27f, 0.05f), Color(0.9f, 0.55f, 0.6f, 1));
      p.Paint(Disc(0.73f, 0.27f, 0.05f), Color(0.9f, 0.55f, 0.6f, 1));
      break;
    case 1:  // a bun on top
      p.Paint(Disc(0.5f, 0.16f, 0.1f), hair);
      break;
    case 2:  // pointed ears: a cat
      p.Paint(Polygon({{0.22f, 0.38f}, {0.25f, 0.12f}, {0.42f, 0.28f}}), skin);
      p.Paint(Polygon({{0.78f, 0.38f}, {0.75f, 0.12f}, {0.58f, 0.28f}}), skin);
      break;
    default:  // long hair behind the face
      p.Paint(Ellipse(0.5f, 0.52f, 0.29f, 0.3f), hair);
      break;
  }
  p.Paint(Ellipse(0.5f, 0.5f, 0.24f, 0.26f), skin);
  if (headwear == 1 || headwear == 3) {
    // The fringe follows an ellipse 0.01 larger than the face, so no skin shows above the hair. It
    // has to come after the face, unlike the ears, bun and long hair.
    p.Paint(Both(Ellipse(0.5f, 0.5f, 0.25f, 0.27f), Box(0, 0, 1, 0.36f)), hair);
  } else if (headwear == 2) {
    p.Paint(Disc(0.33f, 0.6f, 0.035f), Color(0.95f, 0.55f, 0.55f, 0.7f));
    p.Paint(Disc(0.67f, 0.6f, 0.035f), Color(0.95f, 0.55f, 0.55f, 0.7f));
  }
  // Eyes change every two pictures and mouths every three, so the pairs vary: picture 5 has wide
  // eyes and an open mouth.
  PaintEyes(p, (i / 2) % 3, 0.48f);
  PaintMouth(p, (i / 3) % 3);
  return p.Finish();
}

}  // namespace

std::shared_ptr<Sprite> CrownSprite(int size) { return PaintedOnce(PaintCrown, size); }
std::shared_ptr<Sprite> CheckSprite(int size) { return PaintedOnce(PaintCheck, size); }
std::shared_ptr<Sprite> PlaySprite(int size) { return PaintedOnce(PaintPlay, size); }
std::shared_ptr<Sprite> FinishFlagSprite(int size) { return PaintedOnce(PaintFinishFlag, size); }
std::shared_ptr<Sprite> HandSprite(int size) { return PaintedOnce(PaintHand, size); }
std::shared_ptr<Sprite> CoinSprite(int size) { return PaintedOnce(PaintCoin, size); }
std::shared_ptr<Sprite> GemSprite(int size) { return PaintedOnce(PaintGem, size); }
std::shared_ptr<Sprite> FigureIconSprite(Color main, Color secondary, FigureAccessory accessory,
                                         int size) {
  return PaintedOnce(PaintFigureIcon, main, secondary, accessory, size);
}
std::shared_ptr<Sprite> PadlockSprite(int size) { return PaintedOnce(PaintPadlock, size); }

// Every part keeps its place in the full icon's square, so pictures stacked at the same position
// and size line up without offsets. All eight are made; which accessory to show is left to the
// caller.
FigureIconParts FigureIconParts::Paint(int size) {
  const auto part = [size](IconPart which) {
    // The cast is needed: PaintedOnce deduces its argument types from both the function and the
    // values, and an IconPart would not match the int.
    return PaintedOnce(PaintIconPart, static_cast<int>(which), size);
  };
  FigureIconParts parts;
  parts.ears = part(kEars);
  parts.crest = part(kCrest);
  parts.leftUpperLeg = part(kLeftUpperLeg);
  parts.rightUpperLeg = part(kRightUpperLeg);
  parts.arms = part(kArms);
  parts.body = part(kBody);
  parts.face = part(kFace);
  parts.cap = part(kCap);
  return parts;
}

// Element i is picture i, so a larger count only adds pictures at the end. A count of zero or less
// gives an empty list.
std::vector<std::shared_ptr<Sprite>> AvatarSprites(int count, int size) {
  std::vector<std::shared_ptr<Sprite>> out;
  for (int i = 0; i < count; ++i) out.push_back(PaintedOnce(PaintAvatar, i, size));
  return out;
}

}  // namespace scenes
