#include "standings/first_place_marker_on_screen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game_flow/game.h"
#include "standings/first_place_marker.h"
#include "standings/first_place_marker_anchor.h"
#include "standings/placement_label.h"
#include "standings/username_follow_character.h"

namespace Stepdash {
namespace {

// Canvas units as a fraction of the screen's height.
float ViewportHeightOf(const engine::ui::RectTransform& rect, float units) {
  const int height = engine::Screen::height();
  if (height <= 0) return 0;
  const engine::ui::Canvas* canvas = rect.canvas();
  return units * (canvas ? canvas->scaleFactor() : 1.0f) / static_cast<float>(height);
}

// The top of a racer's shown labels in the viewport; false when none shows.
bool LabelsTop(const PlacementLabel& label, float* top) {
  bool any = false;
  const auto consider = [&](const engine::ui::RectTransform* rect, float height) {
    if (!rect) return;
    const float y = rect->anchorMin.y + height;
    *top = any ? std::max(*top, y) : y;
    any = true;
  };
  if (label.IsShown()) consider(label.label.Get(), label.ViewportSize().y);
  if (const Username_FollowCharacter* tag = label.nameTag.Get(); tag && tag->IsShown())
    consider(tag->label.Get(), tag->ViewportSize().y);
  return any;
}

}  // namespace

void FirstPlaceMarker_OnScreen::Show(bool visible) {
  if (visible == shown_) return;
  shown_ = visible;
  if (engine::ui::RectTransform* rect = crown.Get()) rect->gameObject()->SetActive(visible);
}

void FirstPlaceMarker_OnScreen::LateUpdate() {
  const FirstPlaceMarker_MoveToAnchor* move = marker.Get();
  const FirstPlaceMarkerAnchor* anchor = move ? move->Anchor() : nullptr;
  engine::ui::RectTransform* rect = crown.Get();
  const engine::Camera* camera = engine::Camera::main();
  // Like the labels it sits on, the crown leaves with the race's end: the
  // result screen speaks then.
  const GameFramework::Game* game = GameFramework::Game::Instance();
  const GameFramework::EGameState phase = game ? game->State() : GameFramework::EGameState::Cover;
  const bool raceEnded = phase == GameFramework::EGameState::GameOver ||
                         phase == GameFramework::EGameState::LevelCompleted;
  if (raceEnded || !anchor || !rect || !camera) {
    Show(false);
    return;
  }
  const engine::Vector3 atAnchor = camera->WorldToViewportPoint(anchor->Position());
  const engine::Vector3 atCrown = camera->WorldToViewportPoint(move->transform()->position());
  // Behind the camera a projection would mirror onto the screen.
  if (atAnchor.z <= 0 || atCrown.z <= 0) {
    Show(false);
    return;
  }
  engine::Vector2 base{atAnchor.x, 0};
  float top = 0;
  const PlacementLabel* label = anchor->label.Get();
  if (label && LabelsTop(*label, &top)) {
    base.x = label->label.Get()->anchorMin.x;
    base.y = top + ViewportHeightOf(*rect, gapOverLabels);
  } else if (atAnchor.z <= maxDistance) {
    base.y = atAnchor.y + ViewportHeightOf(*rect, liftOverAnchor);
  } else {
    Show(false);
    return;
  }
  // The glide's offset as the camera sees it carries the crown between blocks.
  const engine::Vector2 point{base.x + atCrown.x - atAnchor.x, base.y + atCrown.y - atAnchor.y};
  rect->anchorMin = point;
  rect->anchorMax = point;
  Show(true);
}

}  // namespace Stepdash
