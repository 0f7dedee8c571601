#pragma once

#include "presentation/animator_helpers.h"

namespace Stepdash {

/// Placed on a resting state: disables the animator when the state is
/// entered, so an idle interface part costs no animation work.
class DeactivateAnimatorOnStateEnter : public StateMachineBehaviour_DeactivateAnimator {};

}  // namespace Stepdash
