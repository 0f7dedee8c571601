/*
 * Hands the main player on to the camera helpers that are set. The main-player event leads to
 * SetTargetPlayer, which moves the figure listener to the new player and then runs
 * UpdateCameraTarget; each later model setup of that player's character runs the latter again.
 * Player, character, model and root body may each be missing, and the helpers then receive null
 * instead of keeping their old target.
 */
#include "characters/view_set_main_player_as_camera_target.h"

#include "characters/character.h"
#include "characters/character_model.h"
#include "characters/character_model_instantiator.h"
#include "characters/follow_player.h"
#include "characters/view_camera_obstacles.h"
#include "characters/view_orient_toward_movement.h"
#include "characters/view_path_look_ahead.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "packages/virtual_camera/virtual_camera.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

void View_SetMainPlayerAsCameraTarget::Awake() {
  mainPlayer_ = engine::Subscription(PlayerManager::onSetMainPlayer,
                                     [this](Player* player) { SetTargetPlayer(player); });
}

void View_SetMainPlayerAsCameraTarget::OnDestroy() {
  // Both handlers capture `this`, so neither subscription may outlive this object.
  mainPlayer_.Reset();
  StopListeningToFigure();
}

void View_SetMainPlayerAsCameraTarget::StopListeningToFigure() { figureSetup_.Reset(); }

void View_SetMainPlayerAsCameraTarget::SetTargetPlayer(Player* player) {
  // Dropped before anything else: a new player without an instantiator would otherwise leave the
  // old figure's handler in place.
  StopListeningToFigure();
  targetPlayer = player;
  const Character* character = player ? player->character.Get() : nullptr;
  if (CharacterModelInstantiator* instantiator =
          character ? character->modelInstantiator.Get() : nullptr) {
    figureSetup_ = engine::Subscription(instantiator->afterCharacterModelSetup,
                                        [this](CharacterModel*) { UpdateCameraTarget(); });
  }
  // Also run at once, since a figure that is already set up may not raise its event again until it
  // is rebuilt.
  UpdateCameraTarget();
}

void View_SetMainPlayerAsCameraTarget::UpdateCameraTarget() {
  Player* player = targetPlayer.Get();
  Character* character = player ? player->character.Get() : nullptr;
  if (View_OrientTowardMovement* orient = orientTowardMovement.Get())
    orient->ChangeTargetCharacter(character);

  const CharacterModel* model = character ? character->model.Get() : nullptr;
  const engine::Rigidbody* root = model ? model->rigidbodyRoot.Get() : nullptr;
  engine::Transform* figure = root ? root->transform() : nullptr;
  if (packages::virtual_camera::VirtualCamera* camera = virtualCamera.Get()) {
    if (View_PathLookAhead* ahead = pathLookAhead.Get()) {
      // The character must be set before the snap, which places both targets from its pose; the
      // camera takes those targets next and jumps to them last.
      ahead->character = character;
      ahead->SnapTargets();
      camera->follow = ahead->followTarget;
      camera->lookAt = ahead->lookAtTarget;
    } else {
      camera->follow = figure;
    }
    // A new target is a cut, not a pan from wherever the old one was.
    camera->SnapToTargets();
  }
  if (View_CameraObstacles* obstacles = cameraObstacles.Get())
    obstacles->ignoredCharacter = character;
  for (const auto& follower : followPlayers) {
    if (FollowPlayer* f = follower.Get()) f->player = player;
  }
  // These cameras watch the root body itself, even when the play camera uses the look-ahead
  // targets.
  for (const auto& watcher : lookAtVirtualCameras) {
    if (packages::virtual_camera::VirtualCamera* camera = watcher.Get()) camera->lookAt = figure;
  }
}

}  // namespace Stepdash
