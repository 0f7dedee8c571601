/*
 * Forwards finger queries to the engine's input, reporting multi-touch only while the build's own
 * switch leaves it on.
 */
#include "touch_input/touch_utility.h"

namespace RorOdoriz {

bool TouchUtility::MultiTouchEnabled() {
  return engine::Input::multiTouchEnabled() && !deactivateMultiTouch;
}

bool TouchUtility::TryGetTouchByFingerId(int a_iFingerId, engine::Touch& a_rTouch) {
  return engine::Input::TryGetTouchByFingerId(a_iFingerId, &a_rTouch);
}

}  // namespace RorOdoriz
