/*
 * Works out a control's state from its own flag, the canvas groups above it and two pointer flags,
 * and tints the target graphic to match. The state is never stored: Update derives the wanted tint
 * anew and starts a fade when it differs from the last target. Pointer handlers only set flags, so
 * a press shows at the next Update.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  size_t depth = 0;
  for (Transform* t = transform(); t; t = t->parent(), ++depth) {
    // Depth rises by one per step from zero, so the cache is never more than one slot short here.
    if (depth == groupAt_.size()) groupAt_.emplace_back();
    const auto* group = groupAt_[depth].Get(t->gameObject());
    if (!group || !group->isActiveAndEnabled()) continue;
    if (!group->interactable) return false;
    // This group's own flag was already checked above; only the groups higher up are skipped.
    if (group->ignoreParentGroups) break;
  }
  return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A pressed control stays pressed while the finger slides off it: the
  // release decides, as on phones.
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::TargetTint() const {
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  return c * colors.colorMultiplier;
}

Graphic* Selectable::Target() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  return targetGraphic.Get();
}

void Selectable::OnEnable() { ApplyStateInstantly(); }

void Selectable::OnDisable() {
  // Without this, a control disabled mid-press could look pressed when enabled again.
  pointerInside_ = pointerDown_ = false;
  if (Graphic* g = Target(); g && transition == Transition::ColorTint) g->SetTint(Color::white());
}

void Selectable::ApplyStateInstantly() {
  fading_ = false;
  // Both ends are set so that the next Update sees no change and starts no fade.
  fadeTo_ = fadeFrom_ = TargetTint();
  if (Graphic* g = Target(); g && transition == Transition::ColorTint) g->SetTint(fadeTo_);
}

void Selectable::Update() {
  if (transition != Transition::ColorTint) return;
  Graphic* g = Target();
  if (!g) return;
  const Color target = TargetTint();
  if (target != fadeTo_) {
    // Starting from the tint on screen keeps a fade interrupted midway from jumping.
    fadeFrom_ = g->tint();
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fading_ = colors.fadeDuration > 0;
    if (!fading_) g->SetTint(target);
  }
  if (!fading_) return;
  // Tints fade in real time, so a paused game still shows presses.
  fadeElapsed_ += Time::unscaledDeltaTime();
  // With a fadeDuration of 0.1, 0.025 seconds elapsed gives t = 0.25; a long frame is clamped to 1
  // and ends the fade.
  const float t = std::clamp(fadeElapsed_ / colors.fadeDuration, 0.0f, 1.0f);
  g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
  if (t >= 1) fading_ = false;
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
  if (IsInteractable()) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& /*eventData*/) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData& /*eventData*/) { pointerInside_ = false; }
// Touch screens show no lasting focus on buttons; text fields override these.
void Selectable::OnSelect() {}
void Selectable::OnDeselect() {}

}  // namespace engine::ui
