/*
 * Supplies the default drawing, one untextured rectangle, and the filter that quads pass on their
 * way into the draw list.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::PopulateQuads(std::vector<DrawQuad>& out, const GraphicContext& context) {
  AddQuad(out, context.worldRect, Rect(0, 0, 1, 1), context.color, nullptr, context.clip);
}

void Graphic::AddQuad(std::vector<DrawQuad>& out, const Rect& rect, const Rect& uv, Color color,
                      const Bitmap* texture, const Rect& clip) {
  // Callers rely on this to drop zero-sized pieces, such as the edge slices of a sprite without
  // borders.
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  if (!rect.Overlaps(clip)) return;
  out.push_back(DrawQuad{rect, uv, color, texture, clip});
}

}  // namespace engine::ui
