#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/component_cache.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_kind_bits.h"

namespace engine::ui {

class CanvasScaler;

/// The root of an interface drawn over the 3D view, covering the screen.
/// Its children with interface components are laid out in canvas units
/// (rendered pixels divided by `scaleFactor()`); canvases are drawn in
/// ascending `sortingOrder`, later ones on top and first to get pointers.
/// A canvas inside another is laid out and drawn as part of the outer one.
class Canvas : public Behaviour {
 public:
  static constexpr uint8_t kComponentKindBits = kUiCanvas;
  int sortingOrder = 0;

  /// Rendered pixels per canvas unit: the CanvasScaler's answer, else 1.
  float scaleFactor() const;

  void OnEnable() override;
  void OnDisable() override;

  DrawList& drawList() { return drawList_; }
  const DrawList& drawList() const { return drawList_; }

 private:
  DrawList drawList_;
  // Asked for by every label placed each frame.
  mutable ComponentCache<CanvasScaler> scaler_;
};

}  // namespace engine::ui
