#pragma once

#include <memory>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

/// A sprite (or a plain colour without one) filling the element's rect.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  /// Simple images keep the sprite's aspect, centred in the rect.
  bool preserveAspect = false;
  /// Sliced images: draw the middle part too.
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// 0 fills from the left (or bottom), 1 from the right (or top).
  int fillOrigin = 0;
  /// Filled images: the part shown, 0 to 1.
  float fillAmount = 1;

  void PopulateQuads(std::vector<DrawQuad>& out, const GraphicContext& context) override;
};

}  // namespace engine::ui
