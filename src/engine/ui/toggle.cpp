/*
 * Keeps an on/off value in step with its mark's alpha, its optional group and its listeners.
 * Clicks and both setters go through one path, which ignores unchanged values and lets the group
 * refuse switching off. Changing groups or being destroyed unregisters the toggle from its old
 * group.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* group = group_.Get();
  if (!on && group && !group->CanSwitchOff(this)) return;
  // Stored before the group and listeners are called, so a nested call with the same value returns
  // at the top.
  isOn_ = on;
  ShowMark();
  if (on && group) group->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowMark() {
  if (Graphic* mark = graphic.Get()) mark->SetRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMark();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine::ui
