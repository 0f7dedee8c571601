#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_cache.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Graphic;
class CanvasGroup;

/// Tints of a control's states, multiplied into its target graphic.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  /// Unscaled seconds to blend from one tint to the next.
  float fadeDuration = 0.1f;
};

/// The base of the controls: whether it can be used, and its state tint
/// (normal, highlighted under a pointer, pressed, disabled).
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic tinted by the state; when empty, the Graphic on the same
  /// object (looked up when needed, so it may be added after the control).
  Ref<Graphic> targetGraphic;

  /// Interactable, and no CanvasGroup above forbids it.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

  /// Puts the target graphic at its state's tint at once (no fade).
  void ApplyStateInstantly();
  /// The graphic the state tints (the same lookup as the tint's).
  Graphic* TargetGraphic() { return Target(); }

 private:
  Color TargetTint() const;
  Graphic* Target();

  bool pointerInside_ = false;
  bool pointerDown_ = false;
  Color fadeFrom_ = Color::white();
  Color fadeTo_ = Color::white();
  float fadeElapsed_ = 0;
  bool fading_ = false;
  // The canvas group (or none) of each object from this one up, read for
  // every control's tint every frame.
  mutable std::vector<ComponentCache<CanvasGroup>> groupAt_;
};

}  // namespace engine::ui
