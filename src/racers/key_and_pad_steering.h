#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector2.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

/// Plays the race with keys or a game controller by moving a finger, so the
/// steering, the taps and every rule of the movement are exactly the
/// finger's. The stick comes from the input manager's logical axes (arrow
/// keys or WASD, the left stick, the d-pad); the tap input (Space, Return,
/// the south button) presses the finger without moving it.
///
/// While a stick is pushed or the tap input is held, the finger is down: it
/// goes down at `restPoint` (a fraction of the screen, where no button
/// sits) and is then held a full stick's travel away from the steering's
/// origin in the stick's direction, as the bot's finger is. Letting go of
/// everything lifts it.
class KeyAndPadSteering : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kKeyButtonControllers;

  std::string steerXName = "SteerX";
  std::string steerYName = "SteerY";
  std::string tapName = "Tap";
  /// A pushed stick shorter than this reads as rest (worn sticks drift);
  /// beyond it the stick is rescaled to start from 0.
  float deadZone = 0.2f;
  engine::Vector2 restPoint{0.5f, 0.28f};

  /// This frame's stick after the dead zone, length at most 1.
  engine::Vector2 Stick() const;
  bool FingerDown() const { return finger_ && finger_->isDown(); }

  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::unique_ptr<engine::VirtualFinger> finger_;
  bool wasTyping_ = false;
  bool tapSwallowed_ = false;
};

}  // namespace Stepdash
