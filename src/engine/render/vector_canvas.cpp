/*
 * Draws shapes and text with Cairo into an ARGB image surface and converts the result to a
 * Texture. The drawing methods put a path or text on one shared context, set the colour, then
 * fill, stroke or show it. Fill and stroke consume the path, but line width, dash and font stay on
 * the context, so they are set again at each use. ToTexture copies the pixels out without changing
 * the picture, so drawing can go on afterwards, and SavePng writes that copy.
 */
#include "engine/render/vector_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "engine/render/screenshot.h"

namespace engine {

struct VectorCanvas::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;

  void Source(Color c) const { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
  // Strokes the current path and clears it. A dash count of 0 turns off the pattern an earlier
  // dashed line left behind. With width 2 the dashes are 6 on and 4 off, but the round caps add 1
  // at each end, so they look like 8 on and 2 off. Dashed lines need a width above zero, since
  // Cairo rejects a pattern of all zeros.
  void Stroke(Color c, float lineWidth, bool dashed) const {
    Source(c);
    cairo_set_line_width(cr, lineWidth);
    const double dash[] = {lineWidth * 3.0, lineWidth * 2.0};
    cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
    cairo_stroke(cr);
  }
};

VectorCanvas::VectorCanvas(int width, int height, Color background)
    : impl_(std::make_unique<Impl>()),
      width_(std::clamp(width, 1, 8192)),
      height_(std::clamp(height, 1, 8192)) {
  impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  impl_->cr = cairo_create(impl_->surface);
  // Caps and joins are set once here and hold for every later stroke.
  cairo_set_line_cap(impl_->cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(impl_->cr, CAIRO_LINE_JOIN_ROUND);
  FillRect({0, 0}, {static_cast<float>(width_), static_cast<float>(height_)}, background);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
VectorCanvas::~VectorCanvas() {
  cairo_destroy(impl_->cr);
  cairo_surface_destroy(impl_->surface);
}

void VectorCanvas::FillRect(Vector2 corner, Vector2 size, Color color) {
  cairo_rectangle(impl_->cr, corner.x, corner.y, size.x, size.y);
  impl_->Source(color);
  cairo_fill(impl_->cr);
}

void VectorCanvas::StrokeRect(Vector2 corner, Vector2 size, Color color, float lineWidth) {
  cairo_rectangle(impl_->cr, corner.x, corner.y, size.x, size.y);
  impl_->Stroke(color, lineWidth, false);
}

void VectorCanvas::FillCircle(Vector2 centre, float radius, Color color) {
  cairo_new_path(impl_->cr);
  cairo_arc(impl_->cr, centre.x, centre.y, radius, 0, 6.283185307179586);
  impl_->Source(color);
  cairo_fill(impl_->cr);
}

void VectorCanvas::StrokeCircle(Vector2 centre, float radius, Color color, float lineWidth) {
  // Text leaves a current point behind, and cairo_arc would join it to the start of the circle
  // with a visible line.
  cairo_new_path(impl_->cr);
  cairo_arc(impl_->cr, centre.x, centre.y, radius, 0, 6.283185307179586);
  impl_->Stroke(color, lineWidth, false);
}

void VectorCanvas::Line(Vector2 from, Vector2 to, Color color, float lineWidth) {
  Polyline({from, to}, color, lineWidth);
}

void VectorCanvas::Polyline(const std::vector<Vector2>& points, Color color, float lineWidth,
                            bool dashed) {
  // One point makes no segment. Two equal points do get through, and the round cap draws them as a
  // dot.
  if (points.size() < 2) return;
  cairo_new_path(impl_->cr);
  cairo_move_to(impl_->cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(impl_->cr, points[i].x, points[i].y);
  impl_->Stroke(color, lineWidth, dashed);
}

void VectorCanvas::FillPolygon(const std::vector<Vector2>& points, Color color) {
  if (points.size() < 3) return;
  cairo_new_path(impl_->cr);
  cairo_move_to(impl_->cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(impl_->cr, points[i].x, points[i].y);
  // Cairo's default winding rule applies, so parts that overlap in the same direction stay filled.
  cairo_close_path(impl_->cr);
  impl_->Source(color);
  cairo_fill(impl_->cr);
}

void VectorCanvas::Curve(Vector2 from, Vector2 control, Vector2 to, Color color, float lineWidth,
                         bool dashed) {
  // A quadratic as the cubic with both handles two thirds of the way to the control.
  const Vector2 c1 = from + (control - from) * (2.0f / 3.0f);
  // From (0,0) to (60,0) with control (30,60), the handles are (20,40) and (40,40), and the curve
  // peaks at (30,30).
  const Vector2 c2 = to + (control - to) * (2.0f / 3.0f);
  cairo_new_path(impl_->cr);
  cairo_move_to(impl_->cr, from.x, from.y);
  cairo_curve_to(impl_->cr, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
  impl_->Stroke(color, lineWidth, dashed);
}

void VectorCanvas::Text(Vector2 at, const std::string& utf8, float size, Color color, Align align,
                        bool bold) {
  // Face and size must be set before measuring, as the extents come from the context's current
  // font.
  cairo_select_font_face(impl_->cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(impl_->cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(impl_->cr, utf8.c_str(), &extents);
  double x = at.x;
  // The advance, unlike the ink width, counts spaces at the ends. With an advance of 40 and at.x =
  // 100, centred text starts at 80 and right-aligned text at 60.
  if (align == Align::Center) x -= extents.x_advance / 2;
  if (align == Align::Right) x -= extents.x_advance;
  cairo_move_to(impl_->cr, x, at.y);
  impl_->Source(color);
  cairo_show_text(impl_->cr, utf8.c_str());
}

Texture VectorCanvas::ToTexture() const {
  // Cairo may still hold pending drawing; the flush must come before the pixels are read directly.
  cairo_surface_flush(impl_->surface);
  const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
  // Bytes from one row to the next, which Cairo may pad, so rows are stepped by this and not by
  // width * 4.
  const int stride = cairo_image_surface_get_stride(impl_->surface);
  Texture out;
  out.width = width_;
  out.height = height_;
  out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    // Cairo keeps premultiplied native-endian ARGB, top row first.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    // Flips the picture: with height 100, Cairo's row 0 lands in row 99.
    uint8_t* dst = &out.rgba[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // Divides the alpha back out, rounding to nearest: a stored 64 at alpha 128 gives (16320 +
      // 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
      auto unpremultiply = [a](uint32_t c) {
        return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
      };
      dst[x * 4 + 0] = unpremultiply((p >> 16) & 0xff);
      dst[x * 4 + 1] = unpremultiply((p >> 8) & 0xff);
      dst[x * 4 + 2] = unpremultiply(p & 0xff);
      dst[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  ++out.version;
  return out;
}

bool VectorCanvas::SavePng(const std::string& path, std::string* error) const {
  return WritePng(ToTexture(), path, error);
}

}  // namespace engine
