#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_kind_bits.h"

namespace engine::ui {

class RectTransform;

/// What the layout hands a graphic for drawing.
struct GraphicContext {
  /// The element's rect in rendered pixels, y up.
  Rect worldRect;
  /// Rendered pixels per canvas unit.
  Vector2 pixelScale{1, 1};
  /// The colour to draw with: colour × tint × renderer alpha × group alpha.
  Color color;
  Rect clip;
};

/// Something drawn on a canvas: a colour, whether it catches pointers, and
/// the quads it makes. Draw order is hierarchy order (parents first, then
/// children in sibling order); pointers go to the last drawn one under them.
class Graphic : public Behaviour {
 public:
  static constexpr uint8_t kComponentKindBits = kUiGraphic;
  Color color = Color::white();
  /// Catches pointers, even where it is fully transparent (an invisible
  /// full-screen button still works).
  bool raycastTarget = true;

  /// A colour multiplier owned by the controls (press and hover tints).
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  /// A second alpha, for code that fades one element (a toggle's mark).
  float rendererAlpha() const { return rendererAlpha_; }
  void SetRendererAlpha(float alpha) { rendererAlpha_ = alpha; }

  RectTransform* rectTransform() const;

  /// Appends this graphic's quads. The default is one plain rectangle.
  virtual void PopulateQuads(std::vector<DrawQuad>& out, const GraphicContext& context);

  // Written by the layout.
  const Rect& worldRect() const { return worldRect_; }
  const Rect& clipRect() const { return clipRect_; }
  /// Product of the group alphas above it.
  float groupAlpha() const { return groupAlpha_; }
  bool blockedByGroup() const { return !groupBlocksRaycasts_; }
  Vector2 pixelScale() const { return pixelScale_; }
  void SetLayoutResult(const Rect& worldRect, Vector2 pixelScale, const Rect& clip,
                       float groupAlpha, bool groupBlocksRaycasts) {
    worldRect_ = worldRect;
    pixelScale_ = pixelScale;
    clipRect_ = clip;
    groupAlpha_ = groupAlpha;
    groupBlocksRaycasts_ = groupBlocksRaycasts;
  }

  /// Adds a quad unless it is empty, invisible or wholly outside `clip`
  /// (the renderer scissors the rest).
  static void AddQuad(std::vector<DrawQuad>& out, const Rect& rect, const Rect& uv, Color color,
                      const Bitmap* texture, const Rect& clip);

 private:
  Color tint_ = Color::white();
  float rendererAlpha_ = 1;
  Rect worldRect_;
  Vector2 pixelScale_{1, 1};
  Rect clipRect_;
  float groupAlpha_ = 1;
  bool groupBlocksRaycasts_ = true;
};

}  // namespace engine::ui
