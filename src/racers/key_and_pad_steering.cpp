#include "racers/key_and_pad_steering.h"

#include <algorithm>

#include "characters/character.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "racers/human_player.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "touch_input/input_mapping.h"

namespace Stepdash {
namespace {

HumanPlayer* MainHumanPlayer() {
  const PlayerManager* manager = PlayerManager::Instance();
  const Player* player = manager ? manager->MainPlayer() : nullptr;
  const Character* character = player ? player->character.Get() : nullptr;
  return character ? character->gameObject()->GetComponent<HumanPlayer>() : nullptr;
}

}  // namespace

engine::Vector2 KeyAndPadSteering::Stick() const {
  engine::Vector2 stick{RorOdoriz::InputManager::GetAxisValue(steerXName),
                        RorOdoriz::InputManager::GetAxisValue(steerYName)};
  const float length = stick.magnitude();
  if (length <= deadZone) return {};
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return stick * (scaled / length);
}

void KeyAndPadSteering::Update() {
  // Keys typed into a text field (the player's name) are letters, not
  // steering: "a" or a space would otherwise start or steer the race. The
  // key that ends the typing (Return) is no tap either: it counts only once
  // let go, whether the field let go of the typing before or after us.
  const bool typing = engine::Input::textInputActive();
  const bool tapButton = RorOdoriz::InputManager::GetButton(tapName);
  if (!tapButton) {
    tapSwallowed_ = false;
  } else if (typing || wasTyping_) {
    tapSwallowed_ = true;
  }
  wasTyping_ = typing;
  const engine::Vector2 stick = typing ? engine::Vector2{} : Stick();
  const bool pushed = stick.sqrMagnitude() > 0;
  const bool tapHeld = tapButton && !tapSwallowed_;
  if (!pushed && !tapHeld) {
    if (finger_) finger_->Up();
    return;
  }
  if (!finger_) finger_ = std::make_unique<engine::VirtualFinger>();
  if (!finger_->isDown()) {
    finger_->Down({restPoint.x * static_cast<float>(engine::Screen::width()),
                   restPoint.y * static_cast<float>(engine::Screen::height())});
    return;
  }
  // Until the racer has taken the finger as its stick (the cover, a
  // continue waiting for its tap) the finger rests where it went down.
  const HumanPlayer* human = MainHumanPlayer();
  if (!human || !human->HasBeenUsed()) return;
  finger_->Move(human->startStickOffset + stick * human->FullStickDistanceInPixels());
}

void KeyAndPadSteering::OnDisable() {
  if (finger_) finger_->Up();
}

void KeyAndPadSteering::OnDestroy() { finger_.reset(); }

}  // namespace Stepdash
