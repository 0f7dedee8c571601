/*
 * Builds the racers' share of the race scene in one pass and returns pointers to the three
 * components other setup code needs. The order matters: the player manager and both mode objects
 * are created and given their references before SwitchRacerModesByGameMode is called to choose
 * between the modes.
 */
#include "scenes/racers_setup.h"

#include "characters/character_manager.h"
#include "characters/kill_y_plane.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "scenes/game_modes_setup.h"
#include "scenes/racer_assembly.h"
#include "standings/player_manager.h"
#include "standings/solo_game_mode.h"
#include "standings/vs_game_mode.h"
#include "standings/vs_game_mode_level_progression_opponent_count.h"

namespace scenes {
namespace {

using engine::GameObject;

// Racers are spaced this many steps apart on the versus grid.
constexpr int kGridSpacing = 1;

}  // namespace

RacersSceneParts AddRacersToRaceScene(GameObject& killPlane) {
  KeepCharacterTriggersToMoveColliders();
  RacersSceneParts parts;
  parts.tuning = engine::ComponentBuilderUtility::BuildComponent<Stepdash::CharacterManager>();
  parts.killYPlane = killPlane.AddComponent<Stepdash::KillYPlane>();

  GameObject* racers = GameObject::Create("Racers");
  parts.players = engine::ComponentBuilderUtility::BuildComponent<Stepdash::PlayerManager>();
  // Both parents are the same transform, so the models of both kinds of player end up side by side
  // under "Racers".
  parts.players->humanPlayerModelParent = racers->transform();
  parts.players->iaPlayerModelParent = racers->transform();

  GameObject* vsObject = GameObject::Create("VSGameMode");
  auto* vs = vsObject->AddComponent<Stepdash::VSGameMode>();
  vs->startSpaceBetweenPlayersInStairsStep = kGridSpacing;
  // The progression sits on the same object as the mode it refers to, and the switch below is
  // handed that whole object.
  vsObject->AddComponent<Stepdash::VSGameMode_LevelProgression_OpponentCount>()->vsGameMode = vs;

  GameObject* soloObject = GameObject::Create("SoloGameMode");
  soloObject->AddComponent<Stepdash::SoloGameMode>();
  // One of the two spawns the racers, by the current game mode.
  SwitchRacerModesByGameMode(*vsObject, *soloObject);
  return parts;
}

}  // namespace scenes
