/*
 * Redraws the race bar in LateUpdate, after the frame's updates. It takes the main player and the
 * racer ranked first, turns each one's progress into a fraction of the course, and writes that
 * fraction into anchors, so the bar needs no widths in its own arithmetic.
 */
#include "standings/race_progress_bar.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "course/stairs.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "standings/placement.h"
#include "standings/placement_manager.h"
#include "standings/placement_ui_item.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

float RaceProgressBar::CourseFraction(const Player* a_pPlayer) {
  const Stairs* stairs = Stairs::Instance();
  const Character* character = a_pPlayer ? a_pPlayer->character.Get() : nullptr;
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  // With fewer than two steps the divisor below would be zero or negative.
  if (!stairs || !sensor || stairs->StepCount() < 2) return 0;
  // The divisor is the last step's index: with 101 steps, a progress of 50.5 gives 0.505. The
  // clamp holds progress outside the course to the bar's ends.
  return std::clamp(sensor->Progress() / static_cast<float>(stairs->StepCount() - 1), 0.0f, 1.0f);
}

void RaceProgressBar::PlaceAt(engine::ui::RectTransform* a_pMarker, float a_fFraction) {
  if (!a_pMarker) return;
  // Equal anchors pin the marker to one point of its parent, at mid height, without stretching it.
  a_pMarker->anchorMin = {a_fFraction, 0.5f};
  a_pMarker->anchorMax = a_pMarker->anchorMin;
}

void RaceProgressBar::LateUpdate() {
  const PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  const PlacementManager* ranking = PlacementManager::Instance();
  const Placement* first = ranking ? ranking->GetPlacement(1) : nullptr;
  const Player* leader = first ? first->player.Get() : nullptr;

  // Without a main player this is 0, so the fill is empty and the marker goes to the start.
  const float mine = CourseFraction(main);
  if (engine::ui::RectTransform* f = fill.Get()) {
    f->anchorMin = {0, 0};
    f->anchorMax = {mine, 1};
  }
  PlaceAt(playerMarker.Get(), mine);
  if (engine::ui::Image* dot = playerMarkerColor.Get(); dot && main)
    dot->color = PlacementUIItem::RacerColor(main);

  // The leader's marker shows only while someone else leads.
  engine::ui::RectTransform* ahead = leaderMarker.Get();
  const bool otherLeads = leader && leader != main;
  if (ahead && ahead->gameObject()->activeSelf() != otherLeads)
    ahead->gameObject()->SetActive(otherLeads);
  if (!otherLeads) return;
  // The marker may be unset here, which PlaceAt accepts.
  PlaceAt(ahead, CourseFraction(leader));
  if (engine::ui::Image* dot = leaderMarkerColor.Get())
    dot->color = PlacementUIItem::RacerColor(leader);
}

}  // namespace Stepdash
