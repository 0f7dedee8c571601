#include "scenes/steering_setup.h"

#include "characters/character_manager.h"
#include "characters/follow_player.h"
#include "characters/view_camera_obstacles.h"
#include "characters/view_comfort_camera_blend.h"
#include "characters/view_copy_position_and_rotation_on_enable.h"
#include "characters/view_orient_toward_movement.h"
#include "characters/view_path_look_ahead.h"
#include "characters/view_set_main_player_as_camera_target.h"
#include "characters/view_shake_manager.h"
#include "characters/view_shaker.h"
#include "characters/view_virtual_camera_activator.h"
#include "course/stairs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "packages/virtual_camera/camera_deoccluder.h"
#include "packages/virtual_camera/virtual_camera.h"
#include "packages/virtual_camera/virtual_camera_brain.h"
#include "presentation/activator.h"
#include "presentation/screen_resolution.h"
#include "presentation/set_application_target_framerate.h"
#include "scenes/keys_and_pads_setup.h"
#include "touch_input/button.h"
#include "touch_input/touch_button_controller.h"
#include "touch_input/touch_controller_scheduler.h"
#include "touch_input/touch_usage_manager.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
using packages::virtual_camera::VirtualCamera;

// Where the play camera waits on the cover, before there is a racer to
// follow: above and behind the top of the staircase, looking down it.
constexpr Vector3 kCoverCameraPosition{0, 4.5f, -5};
constexpr Vector3 kCoverCameraLookAt{0, -3, 10};
// From the point the camera rides behind (a step down the path from the
// racer, above its hips), in the rig's frame: back along its view and a
// little up, so the racer sits in the lower third with the stairs ahead
// above it. In a wide bend the framing pulls the camera further back.
constexpr Vector3 kPlayFollowOffset{0, 1.3f, -6.2f};
constexpr float kPlayFollowLeadInSteps = 1.0f;
// The camera aims at the middle of this many coming steps.
constexpr int kPlayAimedSteps = 12;
constexpr float kPlayFieldOfView = 66.0f;
// The finish view: ahead of the racer along the path, looking back at it.
constexpr Vector3 kLevelCompletedRigOffset{1.0f, 4.0f, 3.0f};

void AddScreenSettings() {
  // It survives reloads; the next load's scene must not add a second one.
  if (Stepdash::SetScreenResolution::Instance()) return;
  GameObject* screen = GameObject::Create("SetScreenResolution");
  screen->AddComponent<Stepdash::SetScreenResolution>();
  screen->AddComponent<Stepdash::SetApplicationTargetFramerate>();
}

RorOdoriz::TouchButtonController* AddTouchSteering() {
  GameObject* managers = GameObject::Create("TouchManagers");
  managers->AddComponent<RorOdoriz::TouchUsageManager>();
  managers->AddComponent<RorOdoriz::TouchControllerScheduler>();

  // No zones: the whole play area steers. Lifting the finger anywhere is a
  // release; the stick never needs a click.
  GameObject* steering = GameObject::Create(kSteeringControllerName);
  auto* button = steering->AddComponent<RorOdoriz::Button>();
  auto* controller = steering->AddComponent<RorOdoriz::TouchButtonController>();
  controller->controlledButton = button;
  controller->touchCancelationMode =
      RorOdoriz::TouchButtonController::ETouchCancelationMode::NeverCancel;
  return controller;
}

// On the ground the racer runs along the path and the finger moves it across
// the stairs. Without the snap a full sideways stick turns at 25 degrees a
// second while sliding at 3 metres a second, which cannot follow a flight
// that bends 17 degrees a step: no finger could keep a racer on level 1.
void TuneMovementForTheFinger(Stepdash::CharacterManager* tuning) {
  if (!tuning) {
    engine::Log::Warning("SteeringSetup : TuneMovementForTheFinger : no CharacterManager");
    return;
  }
  tuning->snapToPath = true;
}

// Scene objects are not awake while the scene is being built: look for the
// component itself.
template <class T>
T* FindInScene() {
  for (const auto& object : engine::Scene::Active().objects()) {
    if (object->isDestroyed()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

VirtualCamera* AddVirtualCamera(const char* name, GameObject* parent) {
  GameObject* object = GameObject::Create(name, parent ? parent->transform() : nullptr);
  return object->AddComponent<VirtualCamera>();
}

void AddViews(GameObject* mainCamera) {
  if (!mainCamera) {
    engine::Log::Warning("SteeringSetup : AddViews : no Main Camera; the views stay unused");
    return;
  }
  auto* brain = mainCamera->AddComponent<packages::virtual_camera::VirtualCameraBrain>();
  mainCamera->AddComponent<Stepdash::View_ComfortCameraBlend>()->brain = brain;

  GameObject* views = GameObject::Create(kViewsName);

  // Play: behind and above the racer, turned with its heading.
  VirtualCamera* play = AddVirtualCamera(kPlayVirtualCameraName, views);
  play->transform()->SetPosition(kCoverCameraPosition);
  play->transform()->LookAt(kCoverCameraLookAt);
  play->followOffset = kPlayFollowOffset;
  play->followDamping = 0.05f;
  auto* orient = play->gameObject()->AddComponent<Stepdash::View_OrientTowardMovement>();
  orient->virtualCamera = play;
  auto* shaker = play->gameObject()->AddComponent<Stepdash::ViewShaker>();
  shaker->virtualCamera = play;
  play->fieldOfView = kPlayFieldOfView;

  // The road ahead: the play camera rides behind and aims at two points
  // that lead the racer down the path.
  GameObject* aheadObject = GameObject::Create("PlayLookAhead", views->transform());
  auto* ahead = aheadObject->AddComponent<Stepdash::View_PathLookAhead>();
  ahead->stairs = FindInScene<Stepdash::Stairs>();
  ahead->followTarget =
      GameObject::Create("PlayFollowTarget", aheadObject->transform())->transform();
  ahead->lookAtTarget =
      GameObject::Create("PlayLookAtTarget", aheadObject->transform())->transform();
  ahead->virtualCamera = play;
  ahead->followLeadInSteps = kPlayFollowLeadInSteps;
  ahead->aimedSteps = kPlayAimedSteps;
  ahead->baseFollowOffset = kPlayFollowOffset;
  // Flights overhead and racers close behind pull the camera in.
  auto* obstacles = aheadObject->AddComponent<Stepdash::View_CameraObstacles>();
  obstacles->stairs = ahead->stairs;
  if (GameObject* racers = GameObject::Find("Racers")) obstacles->racersRoot = racers->transform();
  auto* deoccluder = play->gameObject()->AddComponent<packages::virtual_camera::CameraDeoccluder>();
  deoccluder->virtualCamera = play;
  deoccluder->obstacles = obstacles;

  // Level completed: a rig that rides ahead of the racer, its camera watching it.
  GameObject* rig = GameObject::Create("LevelCompletedRig", views->transform());
  auto* follower = rig->AddComponent<Stepdash::FollowPlayer>();
  follower->offset = kLevelCompletedRigOffset;
  VirtualCamera* finish = AddVirtualCamera(kLevelCompletedVirtualCameraName, rig);
  finish->noise.amplitudeGain = 0;

  // Game over: starts where the play view was and watches the racer fall.
  GameObject* fallObject = GameObject::Create(kGameOverVirtualCameraName, views->transform());
  auto* copier = fallObject->AddComponent<Stepdash::View_CopyPositionAndRotationOnEnable>();
  copier->master = play->transform();
  copier->slave = fallObject->transform();
  VirtualCamera* fall = fallObject->AddComponent<VirtualCamera>();
  fall->noise.amplitudeGain = 0;

  auto* target = views->AddComponent<Stepdash::View_SetMainPlayerAsCameraTarget>();
  target->virtualCamera = play;
  target->orientTowardMovement = orient;
  target->followPlayers.push_back(follower);
  target->lookAtVirtualCameras.push_back(finish);
  target->lookAtVirtualCameras.push_back(fall);
  target->pathLookAhead = ahead;
  target->cameraObstacles = obstacles;

  auto* activator = views->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(3);
  activator->activationGroups[Stepdash::View_VirtualCameraActivator::kPlayView].objects.push_back(
      play->gameObject());
  activator->activationGroups[Stepdash::View_VirtualCameraActivator::kLevelCompletedView]
      .objects.push_back(rig);
  activator->activationGroups[Stepdash::View_VirtualCameraActivator::kGameOverView]
      .objects.push_back(fallObject);
  auto* switcher = views->AddComponent<Stepdash::View_VirtualCameraActivator>();
  switcher->activator = activator;
  switcher->brain = brain;

  auto* shakes = views->AddComponent<Stepdash::ViewShakeManager>();
  shakes->shakers.push_back(shaker);
}

}  // namespace

RorOdoriz::TouchButtonController* AddSteeringToRaceScene(const SteeringSceneParts& scene) {
  AddScreenSettings();
  RorOdoriz::TouchButtonController* controller = AddTouchSteering();
  AddKeysAndPadsToRaceScene();
  TuneMovementForTheFinger(scene.tuning);
  AddViews(scene.mainCamera);
  return controller;
}

}  // namespace scenes
