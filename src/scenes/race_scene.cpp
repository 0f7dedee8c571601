#include "scenes/race_scene.h"

#include <memory>

#include "characters/character_manager.h"
#include "characters/kill_y_plane.h"
#include "course/set_kill_y_to_stairs_bottom.h"
#include "course/set_level_end_at_stairs_end.h"
#include "course/stairs.h"
#include "course/stairs_generator.h"
#include "course/stairs_generator_manager.h"
#include "course/stairs_jump_links.h"
#include "course/stairs_jump_links_generator.h"
#include "course/step.h"
#include "course/step_collider.h"
#include "course/step_shade.h"
#include "course/step_spawner.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game_flow/call_first_load_game.h"
#include "game_flow/game.h"
#include "game_flow/game_state.h"
#include "game_flow/level_manager.h"
#include "scenes/ads_setup.h"
#include "scenes/audio_setup.h"
#include "scenes/cover_controls_setup.h"
#include "scenes/game_modes_setup.h"
#include "scenes/jump_link_markers_setup.h"
#include "scenes/language_setup.h"
#include "scenes/level_end_setup.h"
#include "scenes/opponents_setup.h"
#include "scenes/pickups_setup.h"
#include "scenes/race_step_physics.h"
#include "scenes/racer_assembly.h"
#include "scenes/racers_setup.h"
#include "scenes/screens_setup.h"
#include "scenes/second_chance_setup.h"
#include "scenes/shop_setup.h"
#include "scenes/skins_setup.h"
#include "scenes/steering_setup.h"
#include "scenes/world_setup.h"
#include "service_adapters/publisher_sdk_setup.h"
#include "skins/skin_manager.h"
#include "standings/player_manager.h"
#include "touch_input/touch_button_controller.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

/// A unit box carrying its Step and, on the collider, the StepCollider that
/// leads the ground sensor back to the Step. One mesh and one material for
/// all steps, so they draw together; every other one is tinted darker.
engine::Template StepTemplate(const std::shared_ptr<engine::Material>& material) {
  return engine::Template{"Step", [material](GameObject& root) {
                            auto* step = root.AddComponent<Stepdash::Step>();
                            root.AddComponent<engine::MeshFilter>(StepMesh());
                            auto* renderer = root.AddComponent<engine::MeshRenderer>(material);
                            auto* shade = root.AddComponent<Stepdash::StepShade>();
                            shade->step = step;
                            shade->stepRenderer = renderer;
                            AddStepCollider(root);
                            root.AddComponent<Stepdash::StepCollider>()->step = step;
                          }};
}

void BuildGameFlow() {
  GameObject* game = GameObject::Create("Game");
  auto* flow = game->AddComponent<GameFramework::Game>();
  flow->immediateStart = false;
  flow->restartMode = GameFramework::EGameRestartMode::HardSceneReload;

  GameObject* levels = GameObject::Create("LevelManager");
  levels->AddComponent<GameFramework::SimpleGame::LevelManager>()->leveling = true;
}

// What the course built that the race's later parts are wired to.
struct CourseParts {
  /// Shared by every step, so the theme recolours them all at once.
  std::shared_ptr<engine::Material> stepMaterial;
  Stepdash::Stairs* stairs = nullptr;
  Stepdash::StairsJumpLinksGenerator* linksGenerator = nullptr;
  Stepdash::SetKillYToStairsBottom* killPlacer = nullptr;
  GameObject* killPlane = nullptr;
  GameObject* levelEnd = nullptr;
};

// A limb moving less than this in one physics step cannot pass through a
// step's tread (the thinnest thing on the course), so only faster ones are
// swept: sweeping every limb past its own thickness cost a quarter of a
// race's frame.
constexpr float kContinuousThresholdInStepHeights = 0.8f;

CourseParts BuildCourse() {
  CourseParts parts;
  parts.stepMaterial = engine::Material::Create("Step", engine::Color(0.93f, 0.62f, 0.25f));
  parts.stairs = BuildStaircase(StepTemplate(parts.stepMaterial));
  parts.linksGenerator = parts.stairs->GetComponent<Stepdash::StairsJumpLinksGenerator>();
  engine::Scene::Active().System<engine::PhysicsWorld>().SetContinuousThreshold(
      kContinuousThresholdInStepHeights * parts.stairs->stepHeight);

  // The racers' setup gives this object its KillYPlane component.
  parts.killPlane = GameObject::Create("KillYPlane");
  parts.killPlacer = parts.killPlane->AddComponent<Stepdash::SetKillYToStairsBottom>();
  parts.killPlacer->stairs = parts.stairs;

  parts.levelEnd = GameObject::Create("LevelEnd");
  auto* endPlacer = parts.levelEnd->AddComponent<Stepdash::SetLevelEndAtStairsEnd>();
  endPlacer->stairs = parts.stairs;
  endPlacer->levelEnd = parts.levelEnd->transform();
  return parts;
}

// The racers bring the movement tuning, which the jump links are computed
// for, and the kill plane the placer moves.
RacersSceneParts BuildRacers(const CourseParts& course) {
  const RacersSceneParts racers = AddRacersToRaceScene(*course.killPlane);
  course.linksGenerator->characterManager = racers.tuning;
  if (Stepdash::Stairs_JumpLinks* links = course.stairs->stairs_JumpLinks.Get())
    links->characterManager = racers.tuning;
  course.killPlacer->killYPLane = racers.killYPlane;
  return racers;
}

GameObject* BuildView() {
  // Above and behind the top of the staircase, looking down its first flights.
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 4.5f, -5});
  cameraObject->transform()->LookAt({0, -3, 10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 60;
  camera->backgroundColor = engine::Color(0.55f, 0.78f, 0.95f);

  GameObject* light = GameObject::Create("Directional Light");
  light->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
  light->AddComponent<engine::Light>();
  return cameraObject;
}

}  // namespace

void BuildRaceScene() {
  DefineGroundLayer();
  AddLanguageToScene();
  // The publisher's SDK root comes first, as in the game's first scene.
  Stepdash::AddPublisherSdkToScene();
  BuildGameFlow();
  AddGameModesToRaceScene();
  AddAudioToRaceScene();
  AddAdsToRaceScene();
  const CourseParts course = BuildCourse();
  AddLevelEndToRaceScene(*course.levelEnd);
  const RacersSceneParts racers = BuildRacers(course);
  AddOpponentsToRaceScene();
  AddPickupsToRaceScene(course.stairs);
  AddJumpLinkMarkersToRaceScene(course.stairs);
  AddSecondChanceToRaceScene();
  GameObject* mainCamera = BuildView();
  const WorldParts world = AddWorldToRaceScene(mainCamera->GetComponent<engine::Camera>());
  RorOdoriz::TouchButtonController* steering = AddSteeringToRaceScene({racers.tuning, mainCamera});
  engine::GameObject* screens = AddScreensToRaceScene();
  // The racers are assembled once everything they share exists; they are
  // spawned by the first load.
  const SkinsSceneParts skins =
      AddSkinsToRaceScene({course.stepMaterial, mainCamera->GetComponent<engine::Camera>(), world});
  AddShopToRaceScene(*screens, *skins.characters, kCharacterLayer);
  RaiseOptionsPanel(*screens);
  const RacerSceneParts shared{kGroundLayer, steering, skins.manager};
  racers.players->humanPlayerModel = HumanRacerTemplate(shared);
  racers.players->iaPlayerModel = OpponentRacerTemplate(shared);
  // The first load comes on the first frame, after the spawners and the
  // placers have laid the course out.
  GameObject::Create("CallFirstLoadGame")->AddComponent<GameFramework::CallFirstLoadGame_OnStart>();
}

Stepdash::Stairs* BuildStaircase(const engine::Template& stepTemplate) {
  engine::ComponentBuilderUtility::BuildComponent<Stepdash::StairsGeneratorManager>();
  GameObject* stepsRoot = GameObject::Create("Steps");

  // The first step's top back edge sits at the origin, heading +z.
  GameObject* stairsObject = GameObject::Create("Stairs");
  auto* stairs = stairsObject->AddComponent<Stepdash::Stairs>();
  auto* links = stairsObject->AddComponent<Stepdash::Stairs_JumpLinks>();
  auto* spawner = stairsObject->AddComponent<Stepdash::StepSpawner>();
  stairs->stairs_JumpLinks = links;
  stairs->stepSpawner = spawner;
  links->stairs = stairs;
  stairsObject->AddComponent<Stepdash::StairsGenerator>()->stairs = stairs;
  stairsObject->AddComponent<Stepdash::StairsJumpLinksGenerator>()->stairs = stairs;
  // A shortcut is fair only when the player can take it too.
  links->onlyLinksAPlayerCanMake = true;
  spawner->stairs = stairs;
  spawner->stepsRoot = stepsRoot->transform();
  spawner->stepPrefab = stepTemplate;
  return stairs;
}

void RegisterRaceScene() { engine::SceneManager::Register(kRaceSceneName, &BuildRaceScene); }

}  // namespace scenes
