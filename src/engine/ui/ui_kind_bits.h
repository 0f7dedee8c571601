#pragma once

#include <cstdint>

namespace engine::ui {

/// The interface's component kinds, as their types declare them
/// (`kComponentKindBits`), so the layout sorts every object's components
/// with a mask instead of five casts per component per frame.
enum UiKindBits : uint8_t {
  kUiRectTransform = 1,
  kUiCanvasGroup = 2,
  kUiRectMask = 4,
  kUiLayoutGroup = 8,
  kUiGraphic = 16,
  kUiCanvas = 32,
  // 64 is the physics world's (Rigidbody), 128 the renderers'.
};

}  // namespace engine::ui
