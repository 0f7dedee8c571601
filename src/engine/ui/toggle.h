#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

/// An on/off control; a click flips it. Its `graphic` (the check mark) is
/// shown while on. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  /// The mark shown while on.
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the value and raises onValueChanged when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void OnEnable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void Set(bool on, bool notify);
  void ShowMark();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
