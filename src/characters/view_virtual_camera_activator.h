#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace packages::virtual_camera {
class VirtualCameraBrain;
}

namespace Stepdash {

class Activator;

/// Picks the view by phase: the play camera on every load and continue, the
/// level-completed camera on completion, the game-over camera on game over.
class View_VirtualCameraActivator : public GameFramework::GameBehaviour {
 public:
  static constexpr int kPlayView = 0;
  static constexpr int kLevelCompletedView = 1;
  static constexpr int kGameOverView = 2;

  /// Group 0 is the play camera, 1 the level-completed camera, 2 the game-over camera.
  engine::Ref<Activator> activator;
  /// The camera driver; kept for the designer, the switch does not need it.
  engine::Ref<packages::virtual_camera::VirtualCameraBrain> brain;

  /// The continue handler: back to the play camera.
  void OnContinue() { Select(kPlayView); }

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override { continue_.Reset(); }
  void OnLoadGame() override { Select(kPlayView); }
  void OnLevelCompleted() override { Select(kLevelCompletedView); }
  void OnGameOver() override { Select(kGameOverView); }

 private:
  void Select(int view);

  engine::Subscription continue_;
};

}  // namespace Stepdash
