#include "scenes/racers_setup.h"

#include <string>

#include "characters/character.h"
#include "characters/character_active_ragdoll_on_movement_start.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_kill_y.h"
#include "characters/character_manager.h"
#include "characters/character_model.h"
#include "characters/character_model_instantiator.h"
#include "characters/character_move_collider.h"
#include "characters/character_movement.h"
#include "characters/kill_y_plane.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "scenes/opponents_setup.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/solo_game_mode.h"
#include "standings/vs_game_mode.h"
#include "standings/vs_game_mode_level_progression_opponent_count.h"

namespace scenes {
namespace {

using engine::GameObject;

// Finds a layer by name without the warning of a miss, naming the first
// free slot from 9 on when no layer has it yet.
int EnsureLayer(const std::string& name) {
  for (int i = 0; i < engine::Layers::kCount; ++i) {
    if (engine::Layers::LayerToName(i) == name) return i;
  }
  for (int i = 9; i < engine::Layers::kCount; ++i) {
    if (engine::Layers::LayerToName(i).empty()) {
      engine::Layers::Define(i, name);
      return i;
    }
  }
  engine::Log::Warning("RacersSetup : EnsureLayer : no free layer for " + name);
  return 0;
}

// Scene objects are not awake while the scene is being built, so their
// singleton slots are still empty: look for the component itself.
template <class T>
T* FindInScene() {
  for (const auto& object : engine::Scene::Active().objects()) {
    if (object->isDestroyed()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

// Racers are spaced this many steps apart on the versus grid.
constexpr int kGridSpacing = 3;

engine::Template RacerTemplate(const char* name, int groundLayer, engine::Template figure) {
  return engine::Template{
      name, [groundLayer, figure](GameObject& root) {
        using namespace Stepdash;
        auto* player = root.AddComponent<Player>();
        auto* character = root.AddComponent<Character>();
        auto* input = root.AddComponent<Character_Input>();
        auto* body = root.AddComponent<CharacterBody>();
        auto* sensor = root.AddComponent<CharacterBody_GroundSensor>();
        auto* movement = root.AddComponent<Character_Movement>();
        auto* killY = root.AddComponent<Character_KillY>();
        // The figure is made when the instantiator wakes, before the frozen
        // figure component looks for its bodies.
        auto* instantiator = root.AddComponent<CharacterModelInstantiator>();
        auto* ragdoll = root.AddComponent<Character_ActiveRagdollOnMovementStart>();

        player->character = character;
        character->player = player;
        character->body = body;
        character->input = input;
        character->movement = movement;
        character->modelInstantiator = instantiator;
        body->character = character;
        body->groundSensor = sensor;
        sensor->body = body;
        sensor->groundRaycastLayers = engine::LayerMask::Of(groundLayer);
        movement->character = character;
        killY->character = character;
        instantiator->character = character;
        instantiator->characterModelPrefab = figure;
        instantiator->shadow = true;
        // Thin limbs at running speed would slip through a step's edge.
        instantiator->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        ragdoll->character = character;
      }};
}

}  // namespace

int CharacterMoveColliderLayer() { return EnsureLayer(Stepdash::Character_MoveCollider::kLayerName); }
int CharacterLimbLayer() { return EnsureLayer("Character"); }

engine::Template CharacterModelTemplate(const char* name, float r, float g, float b) {
  return engine::Template{name, [r, g, b](GameObject& root) {
                            CharacterMoveColliderLayer();
                            auto* model = root.AddComponent<Stepdash::CharacterModel>();
                            GameObject* figure = GameObject::Create("Model", root.transform());
                            figure->SetLayer(CharacterLimbLayer());
                            model->modelToSetup = figure;
                            model->ragdollOptions.mainColor = engine::Color{r, g, b, 1};
                            model->AutoSetup();
                          }};
}

engine::Template HumanRacerTemplate(int groundLayer) {
  return RacerTemplate("HumanPlayer", groundLayer, CharacterModelTemplate("HumanFigure", 0.95f, 0.45f, 0.15f));
}

engine::Template OpponentRacerTemplate(int groundLayer) {
  return RacerTemplate("IAPlayer", groundLayer, CharacterModelTemplate("OpponentFigure", 0.25f, 0.5f, 0.9f));
}

void AddRacersToRaceScene(int groundLayer) {
  // The course may already carry these (its jump links read the tuning);
  // a second copy would only destroy itself.
  if (!FindInScene<Stepdash::CharacterManager>()) {
    GameObject::Create("CharacterManager")->AddComponent<Stepdash::CharacterManager>();
  }

  if (GameObject* killPlane = GameObject::Find("KillYPlane")) {
    if (!killPlane->GetComponent<Stepdash::KillYPlane>()) killPlane->AddComponent<Stepdash::KillYPlane>();
  } else {
    engine::Log::Warning("RacersSetup : AddRacersToRaceScene : no KillYPlane object");
  }

  GameObject* racers = GameObject::Create("Racers");
  auto* players = GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
  players->humanPlayerModel = HumanRacerTemplate(groundLayer);
  players->iaPlayerModel = OpponentRacerTemplate(groundLayer);
  players->humanPlayerModelParent = racers->transform();
  players->iaPlayerModelParent = racers->transform();

  GameObject* vsObject = GameObject::Create("VSGameMode");
  auto* vs = vsObject->AddComponent<Stepdash::VSGameMode>();
  vs->startSpaceBetweenPlayersInStairsStep = kGridSpacing;
  vsObject->AddComponent<Stepdash::VSGameMode_LevelProgression_OpponentCount>()->vsGameMode = vs;

  // The solo mode waits switched off, for the mode selection to turn on in
  // place of the versus mode.
  GameObject* soloObject = GameObject::Create("SoloGameMode");
  soloObject->SetActive(false);
  soloObject->AddComponent<Stepdash::SoloGameMode>();

  AddOpponentsToRaceScene();
}

}  // namespace scenes
