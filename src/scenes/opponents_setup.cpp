#include "scenes/opponents_setup.h"

#include "engine/core/game_object.h"
#include "racers/difficulty_manager.h"
#include "racers/ia_manager.h"
#include "racers/rubber_banding_manager.h"
#include "standings/placement_label_layout.h"
#include "standings/placement_manager.h"

namespace scenes {

using engine::GameObject;

void AddOpponentsToRaceScene() {
  GameObject::Create("PlacementManager")->AddComponent<Stepdash::PlacementManager>();
  GameObject::Create("PlacementLabelLayout")->AddComponent<Stepdash::PlacementLabelLayout>();
  // The race's steps are one metre wide and the ground heading snaps to the
  // path, so a heading error shows as a sideways slide: the corrections
  // saturate later for the heading and sooner for the line, and the lines
  // keep clear of the edges.
  auto* ia = GameObject::Create("IAManager")->AddComponent<Stepdash::IAManager>();
  ia->maxTurnAngleFromPath = 60;
  ia->maxDistanceFromPath = 0.5f;
  ia->targetOffsetFromPathInStepWidthPercent_Min = -0.5f;
  ia->targetOffsetFromPathInStepWidthPercent_Max = 0.5f;
  GameObject::Create("RubberBandingManager")->AddComponent<Stepdash::RubberBandingManager>();

  // A player who keeps winning is aimed at a place further from first; one
  // who keeps losing is helped towards it.
  auto* difficulty = GameObject::Create("DifficultyManager")->AddComponent<Stepdash::DifficultyManager>();
  difficulty->difficulties = {{0.1f, 1}, {0.5f, 2}, {1.0f, 3}};
}

}  // namespace scenes
