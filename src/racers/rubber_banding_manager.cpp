/*
 * Computes, once per late update of a started game, the speed scale and minimum jump probability
 * for the opponents from the main player's placement and the step gap to one chosen opponent. Two
 * modes hand over to each other through `state`: helping ends when the main player is better
 * placed than the target, catching up ends when the chosen opponent leads by enough steps. A frame
 * that lacks a placement, an opponent or a step mostly returns early and leaves the last
 * `velocityScale` in force.
 */
#include "racers/rubber_banding_manager.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "course/step.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "game_flow/game.h"
#include "standings/placement.h"
#include "standings/placement_manager.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {
namespace {

using engine::Mathf::InverseLerp;
using engine::Mathf::Lerp;

const Step* StepOf(const Player& player) {
  const Character* c = player.character.Get();
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  return sensor ? sensor->LastWalkedStep() : nullptr;
}

}  // namespace

void RubberBandingManager::LateUpdate() {
  // Reset before the game check, so a rank chosen in an earlier frame does not linger.
  debug_currentOvertakingOpponentRanking = -1;
  const GameFramework::Game* game = GameFramework::Game::Instance();
  if (game && game->IsGameStarted()) UpdateRubberBanding();
}

Player* RubberBandingManager::OpponentAt(int placement) {
  const PlacementManager* placements = PlacementManager::Instance();
  const Placement* holder = placements ? placements->GetPlacement(placement) : nullptr;
  Player* owner = holder ? holder->player.Get() : nullptr;
  const PlayerManager* players = PlayerManager::Instance();
  if (!owner || (players && players->IsMainPlayer(owner))) return nullptr;
  return owner;
}

void RubberBandingManager::UpdateRubberBanding() {
  // Set ahead of the early returns, so it follows the mode even in skipped frames. A mode change
  // made further down reaches it only at the next update.
  minJumpProbability = state == State::HelpPlayerGoTargetRanking
                           ? helpMainPlayerGoTargetRanking_jumpProbability
                           : catchToAndOvertakeMainPlayer_jumpProbability;
  const PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  if (!main) return;
  if (!PlacementManager::Instance()) {
    if (!warnedNoPlacements_)
      engine::Log::Warning("RubberBandingManager : Update : no PlacementManager");
    warnedNoPlacements_ = true;
    return;
  }
  const Placement* mainPlacement = main->placement.Get();
  // Rank 0 is no rank at all: it must not read as better than any target.
  if (!mainPlacement || mainPlacement->Value() <= 0) return;
  if (state == State::HelpPlayerGoTargetRanking) {
    HelpPlayerGoTargetRanking(*main, mainPlacement->Value());
  } else {
    CatchToAndOvertakeMainPlayer(*main, mainPlacement->Value());
  }
}

void RubberBandingManager::HelpPlayerGoTargetRanking(const Player& mainPlayer, int mainPlacement) {
  // A lower number is a better placement. The catching up itself starts at the next update; this
  // frame runs at the minimum scale.
  if (mainPlacement < targetMainPlayerRanking) {
    velocityScale = helpMainPlayerGoTargetRanking_velocityScale_Min;
    state = State::CatchToAndOvertakeMainPlayer;
    return;
  }
  const Player* opponent = OpponentAt(targetMainPlayerRanking);
  // Also the case when the main player holds the target placement itself: nobody has to be slowed
  // down, so the scale is at its maximum.
  if (!opponent) {
    velocityScale = helpMainPlayerGoTargetRanking_velocityScale_Max;
    return;
  }
  const Step* theirs = StepOf(*opponent);
  const Step* mine = StepOf(mainPlayer);
  if (!theirs || !mine) return;
  const float lead = static_cast<float>(theirs->stepIndex - mine->stepIndex);
  // With the defaults, a lead of 5 steps gives 1, a lead of 24 gives (24 - 5) / 95 = 0.2 and so
  // 0.9, and a lead of 100 gives 0.5.
  velocityScale = Lerp(
      helpMainPlayerGoTargetRanking_velocityScale_Max,
      helpMainPlayerGoTargetRanking_velocityScale_Min,
      InverseLerp(
          static_cast<float>(helpMainPlayerGoTargetRanking_distanceFromFirstOpponent_InStep_Min),
          static_cast<float>(helpMainPlayerGoTargetRanking_distanceFromFirstOpponent_InStep_Max),
          lead));
}

void RubberBandingManager::CatchToAndOvertakeMainPlayer(const Player& mainPlayer,
                                                        int mainPlacement) {
  const PlacementManager* placements = PlacementManager::Instance();
  // With target 3, a main player in 2nd place is chased by the 3rd. If the main player holds the
  // computed rank, the one ahead is taken instead. Alone in the race, the rank would drop to 0 and
  // is raised to 1, which is the main player, so no opponent is found.
  int n = std::min(placements->TotalPlacementCount(), targetMainPlayerRanking);
  if (n == mainPlacement) n -= 1;
  n = std::max(n, 1);
  const Player* opponent = OpponentAt(n);
  if (!opponent) return;
  debug_currentOvertakingOpponentRanking = n;
  const Step* theirs = StepOf(*opponent);
  const Step* mine = StepOf(mainPlayer);
  if (!theirs || !mine) return;
  const int lead = theirs->stepIndex - mine->stepIndex;
  if (lead >= stopOvertake_distanceToFirstOpponent_InStep) state = State::HelpPlayerGoTargetRanking;
  // The range runs downwards, from +5 to -100 steps by default, so falling behind raises the
  // scale: a lead of 5 gives 1, and 16 steps behind gives -21 / -105 = 0.2 and so 1.2.
  velocityScale =
      Lerp(catchToAndOvertakeMainPlayer_velocityScale_Min,
           catchToAndOvertakeMainPlayer_velocityScale_Max,
           InverseLerp(static_cast<float>(stopOvertake_distanceToFirstOpponent_InStep),
                       -static_cast<float>(maxOvertakeSpeed_distanceFromFirstOpponent_InStep),
                       static_cast<float>(lead)));
}

}  // namespace Stepdash
