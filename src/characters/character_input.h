#pragma once

#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

/// The racer's virtual stick, written by exactly one controller (the human
/// steering or an opponent) and read by the movement every physics step.
class Character_Input : public GameFramework::GameBehaviour {
 public:
  /// x: sideways, positive to the right, 1 = full sideways speed and turn
  /// rate; y: forward as a fraction of the forward speed, negative backwards.
  /// Not clamped: controllers may write more than 1.
  engine::Vector2 stick;
  /// The go signal: the character does not move before it is set.
  bool hasBeenUsed = false;

  engine::Vector2 Stick() const { return stick; }
  void SetStick(engine::Vector2 value) { stick = value; }
  bool HasBeenUsed() const { return hasBeenUsed; }
  void SetHasBeenUsed(bool value) { hasBeenUsed = value; }

  void ClearStickState() { stick = engine::Vector2::zero(); }

  /// The continue handler: a continued play must not carry the stick of the
  /// moment of death.
  void OnContinue() { ClearStickState(); }

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override { continue_.Reset(); }
  void OnLoadGame() override { ClearStickState(); }

 private:
  engine::Subscription continue_;
};

}  // namespace Stepdash
