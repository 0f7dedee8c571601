#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine::ui {

/// What an interface handler learns about one pointer (a finger, or the
/// mouse as −1 when it does not act as a finger). Positions are rendered
/// pixels, y up.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  /// Movement since the last event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  /// The object under the pointer (the top-most raycast target), if any.
  Ref<GameObject> pointerCurrentRaycast;
  /// The hovered object that received the enter event.
  Ref<GameObject> pointerEnter;
  /// The object that took the press (down or click handler), if any.
  Ref<GameObject> pointerPress;
  /// The raycast target hit when the pointer went down.
  Ref<GameObject> rawPointerPress;
  /// The object that receives the drag, if any.
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  /// False once a drag took the pointer away from the pressed object.
  bool eligibleForClick = false;
  /// A handler may set it to tell the ones after it that it acted.
  bool used = false;
};

// Handlers: a component implements the ones it wants. An event goes to the
// top-most raycast target under the pointer and bubbles up the hierarchy to
// the first object with an active handler of that kind; every handler
// component of that object receives it.

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Down and up on the same object, with no drag taking the pointer away.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
/// When a pointer goes down over a drag handler, before any drag starts.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// Keyboard focus (text fields).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

/// Sends events by hand (tests, bridges from the touch library).
class ExecuteEvents {
 public:
  /// Calls `call` on every active handler of type H on `target`; true when
  /// there was one.
  template <class H, class F>
  static bool Execute(GameObject* target, F&& call) {
    if (!target || target->isDestroyed() || !target->activeInHierarchy()) return false;
    bool any = false;
    const auto& components = target->components();
    // Handlers may add components; walk by index over the count at the start.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
      if (H* handler = dynamic_cast<H*>(c)) {
        call(*handler);
        any = true;
      }
    }
    return any;
  }

  /// The first object from `start` up the hierarchy with an active handler H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* go = start; go;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
      if (HasHandler<H>(go)) return go;
    }
    return nullptr;
  }

  /// Execute on the first object up the hierarchy that handles H; returns it.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* target = GetEventHandler<H>(start);
    if (target) Execute<H>(target, call);
    return target;
  }

  template <class H>
  static bool HasHandler(GameObject* go) {
    if (!go || go->isDestroyed() || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components()) {
      if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
  }
};

}  // namespace engine::ui
