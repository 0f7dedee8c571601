#include "scenes/opponents_setup.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "racers/difficulty_manager.h"
#include "racers/ia_manager.h"
#include "racers/ia_player.h"
#include "racers/ia_player_random_color.h"
#include "racers/rubber_banding_manager.h"
#include "standings/placement.h"
#include "standings/placement_label.h"
#include "standings/placement_manager.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace scenes {
namespace {

using engine::GameObject;

// The labels sit under the game's screens, over the 3D view.
constexpr int kLabelCanvasOrder = 5;

engine::ui::Text* AddRankLabel(GameObject& root, Stepdash::Placement* placement) {
  GameObject* canvasObject = GameObject::Create("PlacementLabel", root.transform());
  canvasObject->AddComponent<engine::ui::RectTransform>();
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = kLabelCanvasOrder;
  auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;

  GameObject* textObject = GameObject::Create("Text", canvasObject->transform());
  auto* rect = textObject->AddComponent<engine::ui::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  // The label's bottom centre sits on the point above the figure.
  rect->pivot = {0.5f, 0};
  rect->sizeDelta = {160, 56};
  auto* text = textObject->AddComponent<engine::ui::Text>();
  text->fontSize = 44;
  text->fontStyle = engine::ui::FontStyle::Bold;
  text->alignment = engine::ui::TextAnchor::LowerCenter;
  text->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  text->color = engine::Color::white();

  auto* follower = canvasObject->AddComponent<Stepdash::PlacementLabel>();
  follower->placement = placement;
  follower->label = rect;
  follower->text = text;
  return text;
}

template <class T>
T* FindInScene() {
  for (const auto& object : engine::Scene::Active().objects()) {
    if (object->isDestroyed()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

engine::Template Extended(engine::Template model, void (*extend)(GameObject&)) {
  if (!model) return model;
  auto build = std::move(model.build);
  model.build = [build = std::move(build), extend](GameObject& root) {
    build(root);
    extend(root);
  };
  return model;
}

}  // namespace

void AddPlacementToRacer(GameObject& root) {
  auto* player = root.GetComponent<Stepdash::Player>();
  if (!player) {
    engine::Log::Warning("OpponentsSetup : AddPlacementToRacer : the racer has no Player");
    return;
  }
  auto* placement = root.AddComponent<Stepdash::Placement>();
  placement->player = player;
  player->placement = placement;
  placement->textComponent = AddRankLabel(root, placement);
}

void AddOpponentPartsToRacer(GameObject& root) {
  AddPlacementToRacer(root);
  auto* player = root.GetComponent<Stepdash::Player>();
  if (!player) return;
  auto* ia = root.AddComponent<Stepdash::IAPlayer>();
  ia->player = player;
  root.AddComponent<Stepdash::IAPlayer_RandomColor>()->iaPlayer = ia;
}

void AddOpponentsToRaceScene() {
  GameObject::Create("PlacementManager")->AddComponent<Stepdash::PlacementManager>();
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

  Stepdash::PlayerManager* players = FindInScene<Stepdash::PlayerManager>();
  if (!players) {
    engine::Log::Warning("OpponentsSetup : AddOpponentsToRaceScene : no PlayerManager; the racers get no ranks");
    return;
  }
  players->humanPlayerModel = Extended(std::move(players->humanPlayerModel), &AddPlacementToRacer);
  players->iaPlayerModel = Extended(std::move(players->iaPlayerModel), &AddOpponentPartsToRacer);
}

}  // namespace scenes
