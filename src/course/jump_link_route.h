#pragma once

#include <optional>
#include <vector>

#include "course/held_stick_run.h"
#include "course/jump_link.h"
#include "course/step_description.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class CharacterManager;

/// How a player makes one jump link: the stick to hold from the middle of
/// its start step, where that run leaves the stairs and where it comes down
/// on the end step. The markers on the stairs show it, and the bot finger
/// steers by it.
struct JumpLinkRoute {
  JumpLink link;
  /// The stick held from the start step's middle to the landing.
  engine::Vector2 stick;
  /// The step the run leaves the stairs from (the start step or one of the
  /// next few down the flight).
  int takeOffStepIndex = 0;
  /// The step it comes down on: the end step or one of its neighbours.
  int landingStepIndex = 0;
  /// The feet on that step's edge as they leave it.
  engine::Vector3 takeOffPoint;
  /// The feet as they come down on the end step.
  engine::Vector3 landingPoint;
  /// Seconds in the air.
  float airSeconds = 0;
  /// The feet from the take-off to the landing, one point a physics step.
  std::vector<engine::Vector3> arc;

  /// Finds the route of `link`: sticks a tenth of a full stick apart
  /// (forward, and sideways towards the end step) are held from the start
  /// step's middle, and of those whose feet come down well inside a step
  /// within `landingTolerance` steps of the end step, the one landing
  /// furthest inside its step is kept. None when no held stick does: a
  /// player could never make the link.
  static std::optional<JumpLinkRoute> Find(const std::vector<StepDescription>& steps,
                                           const CharacterManager& tuning, const JumpLink& link,
                                           int landingTolerance);

  class Search;
};

/// `JumpLinkRoute::Find` a few sticks at a time: each `Advance` runs at most
/// the number of sticks it is given, in the order `Find` tries them, so the
/// route found in the end is `Find`'s whatever the slices were. The search
/// reads the steps and tuning it was made with: both must outlive it.
class JumpLinkRoute::Search {
 public:
  Search(const std::vector<StepDescription>& steps, const CharacterManager& tuning,
         const JumpLink& link, int landingTolerance);

  /// Runs up to `sticks` more held sticks (at least one); true once every
  /// stick has been tried.
  bool Advance(int sticks);
  bool Done() const { return done_; }
  /// The route, once done (none before, or when no stick makes the link).
  std::optional<JumpLinkRoute> Result() const;

 private:
  const std::vector<StepDescription>* steps_;
  const CharacterManager* tuning_;
  JumpLink link_;
  int landingTolerance_ = 0;
  HeldStickStart start_;
  HeldStickRunSettings settings_;
  float side_ = 1;
  int forward_ = 0;  // the stick to try next, in tenths
  int sideways_ = 0;
  bool found_ = false;
  engine::Vector2 bestStick_;
  float bestScore_ = 0;
  bool done_ = false;
};

}  // namespace Stepdash
