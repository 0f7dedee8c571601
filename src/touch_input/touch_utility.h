#pragma once

#include "engine/input/input.h"

namespace RorOdoriz {

/// The platform's fingers as the touch library reads them.
class TouchUtility {
 public:
  /// Lets a build follow one finger only, whatever the platform offers.
  static inline bool deactivateMultiTouch = false;

  /// The platform follows several fingers and the build has not switched it off.
  static bool MultiTouchEnabled();
  /// The first current touch with this finger id, in the platform's order.
  static bool TryGetTouchByFingerId(int a_iFingerId, engine::Touch& a_rTouch);
};

}  // namespace RorOdoriz
