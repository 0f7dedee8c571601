#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace packages::virtual_camera {
class VirtualCamera;
}

namespace Stepdash {

class CharacterModel;
class CharacterModelInstantiator;
class FollowPlayer;
class Player;
class View_CameraObstacles;
class View_OrientTowardMovement;
class View_PathLookAhead;

/// Points the cameras at the main player: the play camera follows the root
/// body of its figure and turns with its character, again after every new
/// figure of it (a skin change rebuilds the figure).
///
/// The end views are pointed at the same player here too: the rigs that
/// ride along with it (`followPlayers`) and the cameras that watch its
/// figure (`lookAtVirtualCameras`).
class View_SetMainPlayerAsCameraTarget : public engine::Behaviour {
 public:
  /// The play camera.
  engine::Ref<packages::virtual_camera::VirtualCamera> virtualCamera;
  engine::Ref<View_OrientTowardMovement> orientTowardMovement;
  engine::Ref<Player> targetPlayer;
  std::vector<engine::Ref<FollowPlayer>> followPlayers;
  std::vector<engine::Ref<packages::virtual_camera::VirtualCamera>> lookAtVirtualCameras;
  /// When set, the play camera rides behind and aims at its targets, which
  /// lead the racer down the path, instead of following the figure itself.
  engine::Ref<View_PathLookAhead> pathLookAhead;
  /// When set, the camera keeps out of every racer but the followed one.
  engine::Ref<View_CameraObstacles> cameraObstacles;

  /// Points every camera at `targetPlayer`'s current figure.
  void UpdateCameraTarget();
  /// The main-player handler.
  void SetTargetPlayer(Player* player);

  void Awake() override;
  void OnDestroy() override;

 private:
  void StopListeningToFigure();

  engine::Subscription mainPlayer_;
  engine::Subscription figureSetup_;
};

}  // namespace Stepdash
