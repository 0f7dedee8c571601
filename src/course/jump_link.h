#pragma once

namespace Stepdash {

/// One jump shortcut (Stairs_JumpLinks::JumpLink): run off the start step
/// and land on the end step, further down across the inside of a bend.
struct JumpLink {
  /// Index of the step the jump leaves from.
  int startStepIndex = 0;
  /// Index of the step it lands on; always greater than startStepIndex.
  int endStepIndex = 1;
};

}  // namespace Stepdash
