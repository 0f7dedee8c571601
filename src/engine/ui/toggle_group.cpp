/*
 * Keeps a list of toggles exclusive: when one reports that it is on, the others are turned off
 * through their own setters. A handle in the list may have gone empty, so it is tested before its
 * toggle is used. Bulk switching raises allowSwitchOff for its duration, because CanSwitchOff
 * would otherwise refuse the last toggle that is on.
 */
#include "engine/ui/toggle_group.h"

#include "engine/ui/toggle.h"

namespace engine::ui {

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& ref : toggles_) {
    if (Toggle* t = ref.Get(); t && t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool oldAllow = allowSwitchOff;
  allowSwitchOff = true;
  for (size_t i = 0; i < toggles_.size(); ++i) {
    if (Toggle* t = toggles_[i].Get()) {
      if (sendCallback) {
        t->SetIsOn(false);
      } else {
        t->SetIsOnWithoutNotify(false);
      }
    }
  }
  allowSwitchOff = oldAllow;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (const auto& ref : toggles_) {
    if (ref == toggle) return;
  }
  // Empty handles are swept only here and on unregistering; a toggle already listed returns before
  // this.
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  const bool oldAllow = allowSwitchOff;
  allowSwitchOff = true;
  // Turning others off may run handlers that change the list: walk a count.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* other = toggles_[i].Get();
    if (!other || other == toggle || !other->isOn()) continue;
    if (sendCallback) {
      other->SetIsOn(false);
    } else {
      other->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = oldAllow;
}

bool ToggleGroup::CanSwitchOff(const Toggle* toggle) const {
  if (allowSwitchOff) return true;
  // With A and B listed and only A on, A gets false, but B gets true.
  for (const auto& ref : toggles_) {
    if (Toggle* t = ref.Get(); t && t != toggle && t->isOn()) return true;
  }
  return false;
}

}  // namespace engine::ui
