#pragma once

#include "engine/core/behaviour.h"
#include "touch_input/multi_value_dictionary.h"

namespace RorOdoriz {

class TouchButtonController;

/// Who uses which finger. Finger ids and mouse button numbers share one key
/// space (finger 0 and mouse button 0 are the same key). A singleton: a
/// second copy warns and destroys its own object. Every operation does
/// nothing (or answers false) when no manager exists.
class TouchUsageManager : public engine::Behaviour {
 public:
  MultiValueDictionary<int, TouchButtonController*> usedTouches;
  MultiValueDictionary<int, TouchButtonController*> usedExclusivelyTouches;

  static TouchUsageManager* Instance();

  static bool IsTouchUsedExclusively(int a_iTouchIndex);
  static void StartUseTouch(int a_iTouchIndex, TouchButtonController* a_oController,
                            bool a_bExclusively);
  static void StopUseTouch(int a_iTouchIndex, TouchButtonController* a_oController);
  /// Cancels the other controllers on that finger; with
  /// `a_bOnlyLesserPriority`, only those the scheduler updates after the
  /// caller (a lower layer, or the same layer and a lower order): those
  /// before it have already seen this frame's release.
  static void CancelOtherUsedTouches(int a_iTouchIndex, TouchButtonController* a_oCaller,
                                     bool a_bOnlyLesserPriority);
  /// `a_rOther` comes after `a_rCaller` in the scheduler's order.
  static bool HasLesserPriority(const TouchButtonController& a_rOther,
                                const TouchButtonController& a_rCaller);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool holder_ = false;
};

}  // namespace RorOdoriz
