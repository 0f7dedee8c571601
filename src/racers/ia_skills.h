#pragma once

namespace Stepdash {

/// The skills of one opponent for one play, drawn at each load from the
/// ranges of the `IAManager`, so a field mixes careful and reckless racers.
struct IASkills {
  /// Weight of the correction towards the target line.
  float stickToPathStrength = 1;
  /// Weight of the correction of the heading.
  float turnStrength = 1;
  /// Lateral target as a fraction of half the step width, mirrored with the
  /// turn of the stairs.
  float targetOffsetFromPathInStepWidthPercent = 0;
  /// Forward input.
  float forwardSpeedPercent = 1;
  /// Chance to take a jump link on reaching a step that has one.
  float jumpProbability = 1;
};

}  // namespace Stepdash
