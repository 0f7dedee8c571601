/*
 * Shows the steering hint during play and swings its hand until the main player steers sideways.
 * `noHint_` is settled at Awake from the store and the level, and once set it keeps the hint
 * hidden for the life of the component.
 */
#include "racers/steer_hint.h"

#include <cmath>

#include "characters/character.h"
#include "characters/character_input.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

bool SteerHint::HasSteered() { return engine::KeyValueStore::GetInt(hasSteered_keySave, 0) != 0; }

void SteerHint::Awake() {
  // Read once: the store is not asked every frame, and every level has a
  // scene load of its own.
  noHint_ = HasSteered() || GameFramework::SimpleGame::LevelManager::Level() > lastLevelWithHint;
  // The placed position is the middle of the sweep; it is kept because Update overwrites the
  // hand's position.
  if (const engine::ui::RectTransform* h = hand.Get()) handCentreX_ = h->anchoredPosition().x;
  Show(false);
}

void SteerHint::Show(bool visible) {
  engine::GameObject* shown = hint.Get();
  if (shown && shown->activeSelf() != visible) shown->SetActive(visible);
}

void SteerHint::Update() {
  const GameFramework::Game* game = GameFramework::Game::Instance();
  if (noHint_ || !game || !game->IsGamePlay()) {
    Show(false);
    return;
  }
  const PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  const Character* character = main ? main->character.Get() : nullptr;
  const Character_Input* input = character ? character->input.Get() : nullptr;
  // The absolute value lets a push to either side count.
  if (input && input->hasBeenUsed && std::fabs(input->stick.x) >= steeringStick) {
    noHint_ = true;
    engine::KeyValueStore::SetInt(hasSteered_keySave, 1);
    Show(false);
    return;
  }
  Show(true);
  if (engine::ui::RectTransform* h = hand.Get()) {
    // Unscaled time keeps the hand's pace independent of the time scale. With the defaults, 0.4 s
    // is a quarter of a sweep, so the sine is 1 and the hand stands 150 units right of its centre.
    // `sweepSeconds` must not be 0.
    const double phase = engine::Time::unscaledTime() / static_cast<double>(sweepSeconds);
    const float x = static_cast<float>(std::sin(phase * 2 * engine::Mathf::PI));
    h->SetAnchoredPosition({handCentreX_ + x * sweepWidth * 0.5f, h->anchoredPosition().y});
  }
}

}  // namespace Stepdash
