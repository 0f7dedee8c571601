/*
 * Projects a point above a racer's drawn body into the viewport each late update and decides
 * whether its rank label wants to show there. The update takes over fresh paint, then tests race
 * phase, rank, screen bounds, distance and course gap, and ends in a request to show or hide.
 * Without a layout that request places or hides the label at once; with one it is only recorded
 * for the layout to read. Enabled labels share one registry, from which the layout gets its list.
 */
#include "standings/placement_label.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_flow/game.h"
#include "standings/placement.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/username_follow_character.h"

namespace Stepdash {
namespace {

std::vector<engine::Ref<PlacementLabel>>& Registry() {
  static std::vector<engine::Ref<PlacementLabel>> ms_oRegistry;
  return ms_oRegistry;
}

// Dark ink for light pills: it reads on yellow and pale green, where white
// would not.
constexpr engine::Color kDarkInk{0.09f, 0.11f, 0.2f, 1};

bool SameColor(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// Green weighs most and blue least: yellow (1, 1, 0) gives about 0.93 and gets dark ink, pure red
// gives about 0.21 and gets white.
engine::Color PlacementLabel::InkFor(const engine::Color& color) {
  const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
  return luminance > 0.5f ? kDarkInk : engine::Color::white();
}

engine::Color PlacementLabel::RacerColor() const {
  const engine::ui::Text* t = text.Get();
  // A text colour other than the ink this label wrote is paint not yet taken over, so it wins over
  // the stored colour.
  if (t && !(painted_ && SameColor(t->color, ink_))) return t->color;
  return racerColor_;
}

const std::vector<PlacementLabel*>& PlacementLabel::Live() {
  // One shared list is refilled on every call, so a caller must not hold on to it across another
  // call.
  static std::vector<PlacementLabel*> ms_oLive;
  auto& registry = Registry();
  // Entries whose label is gone are removed first, so the list handed out holds no null.
  std::erase_if(registry, [](const engine::Ref<PlacementLabel>& l) { return !l.Get(); });
  ms_oLive.clear();
  for (const auto& l : registry) ms_oLive.push_back(l.Get());
  return ms_oLive;
}

void PlacementLabel::OnEnable() {
  const engine::Ref<PlacementLabel> self(this);
  auto& registry = Registry();
  // Enabling a label that is already registered must not list it twice, or the layout would place
  // it twice.
  if (std::find(registry.begin(), registry.end(), self) == registry.end()) registry.push_back(self);
}

void PlacementLabel::OnDisable() { std::erase(Registry(), engine::Ref<PlacementLabel>(this)); }

void PlacementLabel::Show(bool visible) {
  // `shown_` starts true, so the first hide takes effect. A change of main player while the label
  // stays shown is not caught here; `LateUpdate` switches the marker then.
  if (visible == shown_) return;
  shown_ = visible;
  if (engine::ui::Text* t = text.Get()) t->SetEnabled(visible);
  if (engine::ui::Image* b = backing.Get()) b->SetEnabled(visible);
  if (engine::ui::Image* r = rim.Get()) r->SetEnabled(visible);
  if (engine::ui::RectTransform* m = playerMarker.Get())
    m->gameObject()->SetActive(visible && isMainPlayer_);
}

void PlacementLabel::AdoptPaintedColor() {
  engine::ui::Text* t = text.Get();
  if (!t) return;
  if (painted_ && SameColor(t->color, ink_)) return;
  // Someone painted the rank text: that is the racer's colour now.
  racerColor_ = t->color;
  // The racer's colour has to be saved before the ink overwrites it in the text. `ink_` keeps
  // exactly what was written, which lets the next frame tell the label's own ink from new paint.
  ink_ = InkFor(racerColor_);
  t->color = ink_;
  painted_ = true;
  if (engine::ui::Image* b = backing.Get()) b->color = racerColor_;
  if (engine::ui::Image* r = rim.Get()) {
    r->color =
        engine::Color(racerColor_.r * 0.45f, racerColor_.g * 0.45f, racerColor_.b * 0.45f, 1);
  }
}

void PlacementLabel::Ask(bool visible) {
  wanted_ = visible;
  // Once a layout sets the labels out, it alone shows and hides them, so a
  // label it drops is not switched on and off again every frame.
  if (placedByLayout_) return;
  if (visible) {
    Place(wantedViewport_);
  } else {
    Show(false);
  }
}

engine::Vector2 PlacementLabel::ViewportSizeOf(const engine::ui::RectTransform& a_rRect,
                                               float a_fHeight) {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  // A screen without a size gives a zero size instead of a division by zero.
  if (width <= 0 || height <= 0) return {};
  const engine::ui::Canvas* canvas = a_rRect.canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Canvas units become pixels, then a share of the screen: 200 units at scale 1.5 on a screen
  // 1200 pixels wide give 0.25.
  return {a_rRect.sizeDelta.x * scale / static_cast<float>(width),
          a_fHeight * scale / static_cast<float>(height)};
}

float PlacementLabel::CrownRoomViewport() const {
  const engine::ui::RectTransform* rect = label.Get();
  if (!isLeader_ || !rect || leaderCrownRoom <= 0) return 0;
  return ViewportSizeOf(*rect, leaderCrownRoom).y;
}

engine::Vector2 PlacementLabel::ViewportSize() const {
  const engine::ui::RectTransform* rect = label.Get();
  if (!rect) return {};
  // Name tag and crown room are left out here; the layout adds them to the block itself.
  float h = rect->sizeDelta.y;
  if (const engine::ui::RectTransform* marker = playerMarker.Get(); marker && isMainPlayer_)
    h += marker->sizeDelta.y;
  return ViewportSizeOf(*rect, h);
}

Username_FollowCharacter* PlacementLabel::WantedNameTag() const {
  Username_FollowCharacter* tag = nameTag.Get();
  if (!tag || !tag->enabled() || !tag->gameObject()->activeInHierarchy()) return nullptr;
  return tag->Wanted() ? tag : nullptr;
}

void PlacementLabel::Place(const engine::Vector2& a_rViewport) {
  engine::ui::RectTransform* rect = label.Get();
  if (!rect) return;
  rect->anchorMin = {a_rViewport.x, a_rViewport.y};
  rect->anchorMax = rect->anchorMin;
  Show(true);
}

void PlacementLabel::LateUpdate() {
  const Placement* owner = placement.Get();
  const Character* character = owner ? owner->GetCharacter() : nullptr;
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  // Paint is taken over ahead of the early exits, so a hidden label already has the right colours
  // when it next shows.
  AdoptPaintedColor();
  // Once the race has ended its result screen speaks: labels left floating
  // behind (or through) its panel only read as a glitch.
  const GameFramework::Game* game = GameFramework::Game::Instance();
  // With no game present the phase falls back to one that does not count as ended.
  const GameFramework::EGameState phase = game ? game->State() : GameFramework::EGameState::Cover;
  const bool raceEnded = phase == GameFramework::EGameState::GameOver ||
                         phase == GameFramework::EGameState::LevelCompleted;
  // The order matters: a body implies an owner, so `owner->Value()` is reached only when `owner`
  // is not null.
  if (raceEnded || !body || !label.Get() || !camera || owner->Value() <= 0) {
    Ask(false);
    return;
  }
  const PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  const bool wasMain = isMainPlayer_;
  isMainPlayer_ = main && main == owner->player.Get();
  // A hidden label needs no switch here, because `Show` sets the marker from the new flag when it
  // reappears.
  if (wasMain != isMainPlayer_ && shown_) {
    if (engine::ui::RectTransform* m = playerMarker.Get())
      m->gameObject()->SetActive(isMainPlayer_);
  }

  const engine::Vector3 point = body->Position_Visual() + engine::Vector3(0, heightAboveBody, 0);
  const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
  cameraDistance_ = (point - camera->transform()->position()).magnitude();
  // Behind the camera a projection would mirror onto the screen; a racer
  // out of the picture has nothing on screen to label.
  if (viewport.z <= 0 || viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) {
    Ask(false);
    return;
  }
  isLeader_ = owner->Value() == 1;
  // The leader stays labelled however far ahead: the crown sits on its
  // labels, and it is who the player chases.
  if (!isMainPlayer_ && !isLeader_) {
    // Labels of racers far off or a coil away only clutter the picture.
    const Character* mainCharacter = main ? main->character.Get() : nullptr;
    const CharacterBody* mainBody = mainCharacter ? mainCharacter->body.Get() : nullptr;
    const CharacterBody_GroundSensor* mine = body->groundSensor.Get();
    const CharacterBody_GroundSensor* theirs = mainBody ? mainBody->groundSensor.Get() : nullptr;
    // Progress 40.5 against 25 is a gap of 15.5, over the default 14, so the label hides. If
    // either sensor is missing the gap is ignored and only the distance counts.
    const bool otherCoil =
        mine && theirs && std::fabs(mine->Progress() - theirs->Progress()) > maxProgressGap;
    if (cameraDistance_ > maxDistance || otherCoil) {
      Ask(false);
      return;
    }
  }
  // The position is stored before asking, because `Ask` places the label from it when no layout is
  // in charge.
  wantedViewport_ = {viewport.x, viewport.y};
  Ask(true);
}

}  // namespace Stepdash
