#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

/// Pointer events of its object as engine events, for code that attaches
/// handlers to an object instead of being a component with handlers.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  Event<PointerEventData&> onPointerDown;
  Event<PointerEventData&> onPointerUp;
  Event<PointerEventData&> onPointerClick;
  Event<PointerEventData&> onPointerEnter;
  Event<PointerEventData&> onPointerExit;

  void OnPointerDown(PointerEventData& eventData) override { onPointerDown.Raise(eventData); }
  void OnPointerUp(PointerEventData& eventData) override { onPointerUp.Raise(eventData); }
  void OnPointerClick(PointerEventData& eventData) override { onPointerClick.Raise(eventData); }
  void OnPointerEnter(PointerEventData& eventData) override { onPointerEnter.Raise(eventData); }
  void OnPointerExit(PointerEventData& eventData) override { onPointerExit.Raise(eventData); }
};

}  // namespace engine::ui
