#pragma once

#include <cstdint>

#include "game_flow/execution_order.h"
#include "game_flow/singleton_template.h"

namespace Stepdash {

class Player;

/// Steers the race towards a target placement for the main player through
/// two numbers every opponent reads: a velocity scale on their forward
/// input and a minimum jump probability.
///
/// While the main player is at or behind the target, the opponents slow
/// down the farther the opponent holding the target is ahead of it; once the
/// main player is better placed than the target, the opponent that must pass
/// it is chosen and the field speeds up the farther that opponent is behind,
/// until it leads by `stopOvertake_distanceToFirstOpponent_InStep` steps.
///
/// A main player that is not ranked yet (rank 0, for example just spawned
/// by a continue) says nothing about the race: that frame is skipped.
class RubberBandingManager
    : public GameFramework::Template::SingletonTemplate<RubberBandingManager> {
 public:
  enum class State : int32_t { HelpPlayerGoTargetRanking = 0, CatchToAndOvertakeMainPlayer = 1 };

  State state = State::HelpPlayerGoTargetRanking;
  /// The placement the race aims to give the main player (set by the
  /// difficulty at each managed load).
  int targetMainPlayerRanking = 1;
  /// Placement of the opponent chosen to overtake this frame, -1 when none.
  int debug_currentOvertakingOpponentRanking = -1;
  float helpMainPlayerGoTargetRanking_jumpProbability = 0;
  float helpMainPlayerGoTargetRanking_velocityScale_Min = 0.5f;
  float helpMainPlayerGoTargetRanking_velocityScale_Max = 1;
  int helpMainPlayerGoTargetRanking_distanceFromFirstOpponent_InStep_Min = 5;
  int helpMainPlayerGoTargetRanking_distanceFromFirstOpponent_InStep_Max = 100;
  float catchToAndOvertakeMainPlayer_jumpProbability = 1;
  float catchToAndOvertakeMainPlayer_velocityScale_Min = 1;
  float catchToAndOvertakeMainPlayer_velocityScale_Max = 2;
  int stopOvertake_distanceToFirstOpponent_InStep = 5;
  int maxOvertakeSpeed_distanceFromFirstOpponent_InStep = 100;
  /// Cap of the scale for opponents not far behind the main player.
  float velocityScaleLimit_inFrontOfMainPlayer = 1.5f;
  /// Opponents more than this many steps behind the main player are not capped.
  int velocityScaleLimit_beginLimit_InStepBehindPlayer = 5;
  float velocityScale = 1;
  float minJumpProbability = 0;

  float VelocityScale() const { return velocityScale; }
  float MinJumpProbability() const { return minJumpProbability; }
  void Launch_HelpMainPlayerGoTargetRanking() { state = State::HelpPlayerGoTargetRanking; }
  void Launch_CatchToAndOvertakeMainPlayer() { state = State::CatchToAndOvertakeMainPlayer; }

  /// One frame of the current behaviour (the late update runs it while the
  /// play is started).
  void UpdateRubberBanding();

  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kRubberBandingManager;
  void LateUpdate() override;

 private:
  void HelpPlayerGoTargetRanking(const Player& mainPlayer, int mainPlacement);
  void CatchToAndOvertakeMainPlayer(const Player& mainPlayer, int mainPlacement);
  /// The opponent at that placement, or null when nobody holds it or the
  /// main player does.
  static Player* OpponentAt(int placement);
  bool warnedNoPlacements_ = false;
};

}  // namespace Stepdash
