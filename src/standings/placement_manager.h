#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game_flow/execution_order.h"
#include "game_flow/game_behaviour_singleton_template.h"

namespace Stepdash {

class Placement;

/// Ranks every racer still on the course once per physics step by how far
/// it has come down the stairs, and fixes the rank of each racer that
/// reaches the level end in finishing order. Also answers who holds a rank
/// and formats ranks as English ordinals.
///
/// The placements enlist in the same physics step, before the ranking (see
/// the execution orders), so every ranking sees exactly one step's racers.
/// A finished racer is never ranked again: it keeps its finishing rank.
class PlacementManager : public GameFramework::GameBehaviourSingletonTemplate<PlacementManager> {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kPlacementManager;

  /// Racers that have reached the level end in the current play.
  int playerFinishedCount = 0;
  /// Finished racers in finishing order, the first finisher first.
  std::vector<engine::Ref<Placement>> finishedPlacements;
  /// Racers still on the course as the last ranking ranked them, in
  /// ascending order of progress (the leader last).
  std::vector<engine::Ref<Placement>> competingPlacements;
  /// Racers enlisted for the next ranking.
  std::vector<engine::Ref<Placement>> frameCompetingPlacements;

  /// Finished racers plus the racers of the last ranking.
  int TotalPlacementCount() const;
  /// How many ranks the labels draw ahead: every rank of a field as large
  /// as a race may be (the player and twenty opponents), or the field
  /// ranked now when it is larger. Racers enlist in the ranking as they
  /// start, so the field ranked at first may still grow.
  int RanksToPrepare() const;
  static constexpr int kLargestField = 21;
  /// The placement shown at rank `position` (1-based; 0 and below read as
  /// 1), or null when nobody holds it.
  Placement* GetPlacement(int position) const;
  /// Enlists a racer for the ranking of this physics step.
  void UpdatePlacementThisFrame(Placement* placement);
  /// A racer has reached the level end: it takes the next finishing rank,
  /// once, and leaves the racers being ranked.
  void NotifyPlacementFinish(Placement* placement);
  /// Sorts what was enlisted since the last ranking and gives the ranks
  /// after the finishers'; the physics step runs it.
  void UpdatePlacements();

  /// The rank as an ordinal of the current language; in English 1st, 2nd,
  /// 3rd, 4th, 11th, 12th, 13th, 21st, 22nd, 23rd, 101st, 111th; 0 gives 0th.
  static std::string GetPlacementDisplay(int placement);
  /// `GetPlacementDisplay(placement)`, composed once per language and kept:
  /// a rank label changing hands every step builds no string.
  static const std::string& PlacementDisplay(int placement);
  /// The string tables' ordinals ("{0}" is the rank): the first place, ranks
  /// ending in 1, 2 and 3 (but not 11 to 13), and the others.
  static constexpr const char* kPlacementTextIds[] = {
      "placement.rank1", "placement.end1", "placement.end2", "placement.end3", "placement.other"};
  /// Progress of A against B: negative when A is behind, 0 when level,
  /// positive when A is ahead.
  static int CompareByPlacementPercent(const Placement* placementA, const Placement* placementB);

  void FixedUpdate() override;

 protected:
  void OnLoadGame() override;

 private:
  bool IsFinished(const Placement* placement) const;
};

}  // namespace Stepdash
