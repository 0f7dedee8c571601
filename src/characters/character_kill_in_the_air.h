#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Character;

/// Ends a fall that can no longer come down on the course. The kill plane
/// sits at the foot of the staircase, so without this a racer that ran off
/// the top flights would tumble through empty sky for seconds before the
/// game over. Once its character has been in the air a moment, this looks
/// ahead along a spread of held sticks (and along its present velocity):
/// when none of them brings the feet down on any step, the racer dies.
///
/// A fall may only come down where the course allows it: at most
/// `maxStepsSkippedByAFall` steps past the step last stood on (a stumble
/// down the flight, or back onto it), or, off the take-off of a shortcut
/// the course counts, around that shortcut's landing. Anything else would
/// be a shortcut no marker shows (off the first flight onto the coils
/// below, even onto the final steps), so a fall that can only come down
/// there ends like one with nothing under it. A racer whose body is held
/// by the ground sensor's ray high over a step it is not standing on is
/// still falling.
///
/// A racer on a shortcut's arc is never cut short; one whose last step was
/// among the final ones is falling into the finish, which the level end
/// judges.
class Character_KillInTheAir : public engine::Behaviour {
 public:
  engine::Ref<Character> character;
  /// Seconds in the air before the first look-ahead: the fall is seen
  /// before it ends.
  float minSecondsInTheAir = 0.5f;
  /// Seconds between two look-aheads of one fall.
  float checkInterval = 0.1f;
  /// Widening of every step's top face, in units, on each side: a body is
  /// not a point, and a foot on the edge still lands.
  float landingMargin = 0.35f;
  /// The largest forward stick the racer's controller writes (a finger
  /// gives 1; an opponent aiming at a landing asks for more).
  float maxForwardStick = 1;
  /// The largest sideways stick tried.
  float maxSideStick = 1;
  /// A racer whose last stood-on step is the final one or at most this many
  /// before it drops into the finish basin, and is left to the level end.
  int stepsBeforeFinish = 5;
  /// Steps past the one last stood on that a fall may still come down on
  /// (a step height each: 12 is a drop of 3 units).
  int maxStepsSkippedByAFall = 12;
  /// Steps around a shortcut's take-off (before its start, after the
  /// route's take-off step) from which a fall counts as taking it.
  int shortcutTakeOffSteps = 2;
  /// Set by the racer's controller while it flies a shortcut's arc towards
  /// the link's landing step: its own aim is the look-ahead, and it is
  /// never cut short (the kill plane still ends a miss).
  bool onAShortcut = false;

  /// The check the frame runs (after the time in the air has grown by
  /// `dt`); answers whether it killed.
  bool CheckKill(float dt);
  /// Whether any tried stick, or the present velocity, comes down on a
  /// step the fall may end on; true while the character stands on a step.
  bool CanStillLand() const;
  /// Whether the body stands on a step: the sensor holds one and the body
  /// is close over its top.
  bool IsStanding() const;
  /// Seconds the character has been in the air in this fall.
  float SecondsInTheAir() const { return secondsInTheAir_; }

  void Update() override;

 private:
  /// Whether a fall that last stood on `lastStep` may come down on `landing`.
  bool MayLandOn(int lastStep, int landing) const;
  /// The furthest step such a fall may come down on (-1: any).
  int LastStepItMayLandOn(int lastStep) const;

  float secondsInTheAir_ = 0;
  float sinceCheck_ = 0;
};

}  // namespace Stepdash
