#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

/// A control that raises `onClick` when a pointer goes down and up on it
/// (no drag taking the pointer away) while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  /// Clicks from code, with the same interactable check.
  void Press();
};

}  // namespace engine::ui
