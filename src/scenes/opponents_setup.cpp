#include "scenes/opponents_setup.h"

#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/math/animation_curve.h"
#include "racers/difficulty_manager.h"
#include "racers/ia_manager.h"
#include "racers/rubber_banding_manager.h"
#include "standings/placement_manager.h"

namespace scenes {

using engine::GameObject;

namespace {

// Opponents' pace, as a fraction of the full forward speed.
constexpr float kOpponentSpeedMin = 0.75f;
constexpr float kOpponentSpeedMax = 1.05f;
// The most likely an opponent is to take a shortcut it reaches.
constexpr float kOpponentJumpProbabilityMax = 0.1f;
// The field's pace while the player is helped and the opponent holding the
// place aimed at is close.
constexpr float kHelpCloseScale = 0.92f;
// The leader's lead, in steps, at which the field is slowed the most.
constexpr int kHelpFullyAtLeadInSteps = 30;

}  // namespace

void AddOpponentsToRaceScene() {
  engine::ComponentBuilderUtility::BuildComponent<Stepdash::PlacementManager>();
  // The race's steps are one metre wide and the ground heading snaps to the
  // path, so a heading error shows as a sideways slide: the corrections
  // saturate later for the heading and sooner for the line, and the lines
  // keep clear of the edges.
  auto* ia = engine::ComponentBuilderUtility::BuildComponent<Stepdash::IAManager>();
  ia->maxTurnAngleFromPath = 60;
  ia->maxDistanceFromPath = 0.5f;
  ia->targetOffsetFromPathInStepWidthPercent_Min = -0.5f;
  ia->targetOffsetFromPathInStepWidthPercent_Max = 0.5f;
  // The quickest opponents run about as fast as a player at a full stick:
  // any faster and no clean run could ever catch them.
  ia->forwardSpeedPercent_Min = kOpponentSpeedMin;
  ia->forwardSpeedPercent_Max = kOpponentSpeedMax;
  // A shortcut saves a hundred steps or more, so an opponent that takes
  // every one it meets is out of reach: most racers are drawn shy of them.
  ia->jumpProbabilityCurve = engine::AnimationCurve::Linear(0, 0, 1, kOpponentJumpProbabilityMax);
  // The field waits sooner for a player who has fallen behind the leader.
  auto* banding = engine::ComponentBuilderUtility::BuildComponent<Stepdash::RubberBandingManager>();
  banding->helpMainPlayerGoTargetRanking_distanceFromFirstOpponent_InStep_Max =
      kHelpFullyAtLeadInSteps;
  // While it helps, even a close field eases off a little, so a clean run
  // can still pass the opponent holding the place aimed at.
  banding->helpMainPlayerGoTargetRanking_velocityScale_Max = kHelpCloseScale;

  // A player who keeps winning is aimed at a place further from first; one
  // who keeps losing is helped towards it.
  auto* difficulty = engine::ComponentBuilderUtility::BuildComponent<Stepdash::DifficultyManager>();
  difficulty->difficulties = {{0.1f, 1}, {0.5f, 2}, {1.0f, 3}};
}

}  // namespace scenes
