#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/execution_order.h"

namespace engine::ui {
class Text;
}

namespace Stepdash {

class Character;
class Player;

/// The rank of one racer in the race, 1 being the leader, 0 until the first
/// ranking. Each physics step it enlists its racer with the
/// `PlacementManager` while the racer has not finished; the manager ranks
/// what was enlisted in the same step and writes `Value`.
class Placement : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kPlacement;

  /// Raised after `value` changed, with the previous value; the new one is
  /// read from the component.
  engine::Event<int> onPlacementValueChange;
  /// (newSecurePlacementValue, previousSecurePlacementValue): the standings
  /// display says this racer's shown rank has settled.
  engine::Event<int, int> onSecurePlacementValueChange;
  /// The racer this placement belongs to; through it, its character.
  engine::Ref<Player> player;
  /// Always shows `value` as an ordinal.
  engine::Ref<engine::ui::Text> textComponent;
  /// Current rank, 1 = first; 0 until the first ranking.
  int value = 0;

  int Value() const { return value; }
  /// Stores a different value, relabels and raises `onPlacementValueChange`;
  /// an equal value does nothing.
  void SetValue(int newValue);
  /// Raises `onSecurePlacementValueChange` with both values.
  void NotifyReachSecurePlacement(int newSecurePlacementValue, int previousSecurePlacementValue);
  /// How far down the course the racer has come: its last walked step's
  /// index (0 before any) plus the covered fraction of that step's path.
  float EvaluatePlacementProgressionValue() const;
  /// The racer's character, or null.
  Character* GetCharacter() const;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void OnValueChanged(int previousValue);

  engine::Subscription levelEnd_;
  // How many ranks, from the first, the label has drawn.
  int preparedRanks_ = 0;
};

}  // namespace Stepdash
