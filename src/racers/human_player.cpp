/*
 * Turns finger travel on the touch button into the character's stick. A press sets the stick's
 * origin in OnTouchDown. Once the game has started, each frame UpdateStickInput measures the
 * finger's distance from that origin in centimetres, UpdateStickOutput limits it or turns its
 * sideways part into a speed towards a target beside the path, and PushStickToCharacter hands the
 * result over. stickDirection outlives the touch, which lets the stick rest at a minimum in the
 * last direction.
 */
#include "racers/human_player.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_manager.h"
#include "course/step.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "presentation/screen_resolution.h"
#include "standings/player.h"
#include "touch_input/button.h"
#include "touch_input/touch_button_controller.h"

namespace Stepdash {
namespace {

// The engine's vector equality: below this squared length a vector is zero.
constexpr float kZeroSqrLength = 1e-10f;

}  // namespace

Character* HumanPlayer::GetCharacter() const {
  const Player* owner = player.Get();
  return owner ? owner->character.Get() : nullptr;
}

float HumanPlayer::EffectiveDPI() const {
  float dpi = engine::Screen::dpi();
  // A reported density of 0 or less falls back to defaultDPI, because UpdateStickInput divides by
  // the result.
  if (dpi <= 0) dpi = defaultDPI;
  return dpi * SetScreenResolution::DownScalingPercent();
}

float HumanPlayer::FullStickDistanceInPixels() const {
  // Pixels per centimetre times the centimetres of a full stick: at 254 DPI and 2.54 centimetres
  // to the inch, an amplitudeMax of 2 gives 200 pixels.
  return EffectiveDPI() / inchToCentimeters * amplitudeMax;
}

float HumanPlayer::LateralDistanceFromPath(const Step& step, engine::Vector2 point) {
  const engine::Vector2 forward = step.ForwardVector2D();
  // Forward turned a quarter to the right, so the result is positive on the right of the path.
  // With forward (0, 1), centre (1, 5) and point (3, 7) it is 2; the forward part of the offset
  // drops out.
  const engine::Vector2 right{forward.y, -forward.x};
  return engine::Vector2::Dot(right, point - step.Center2D());
}

bool HumanPlayer::CurrentLateralDistance(float& distance) const {
  const Character* character = GetCharacter();
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  const Step* step = sensor ? sensor->LastWalkedStep() : nullptr;
  // Until a step has been walked on there is no path to measure from; distance is then left as the
  // caller set it.
  if (!step) return false;
  const engine::Vector3 position = body->Position_Physical();
  distance = LateralDistanceFromPath(*step, {position.x, position.z});
  return true;
}

void HumanPlayer::TakeLateralReference() {
  float distance = 0;
  if (!CurrentLateralDistance(distance)) return;
  // Stores the sideways position together with the stick's x at the same moment. UpdateStickOutput
  // steers by the change since this pair, so the two must be taken together.
  startLateralDistanceFromPath = distance;
  startLateralDistanceFromPath_startStickValueX = stickInput.x;
}

void HumanPlayer::OnAwake() {
  continue_ = engine::Subscription(GameFramework::SimpleGame::ContinueManager::onContinue,
                                   [this] { OnContinue(); });
  RorOdoriz::TouchButtonController* controller = touchButtonController.Get();
  if (RorOdoriz::Button* button = controller ? controller->controlledButton.Get() : nullptr) {
    buttonDown_ = engine::Subscription(button->onDown, [this] { OnTouchDown(); });
  } else {
    engine::Log::Warning(
        "HumanPlayer : OnAwake : no touch button controller with a button; the racer cannot be "
        "steered");
  }
  // Listeners are attached just to what exists at this moment; without a ground sensor, for
  // instance, landings do not renew the sideways reference.
  if (Character* character = GetCharacter()) {
    characterKilled_ =
        engine::Subscription(character->onCharacterKilled, [this] { OnCharacterKilled(); });
    characterReachedLevelEnd_ = engine::Subscription(character->onCharacterReachedLevelEnd,
                                                     [this] { OnCharacterReachedLevelEnd(); });
    CharacterBody* body = character->body.Get();
    if (CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr) {
      changeStep_ = engine::Subscription(
          sensor->onChangeStep, [this](Step* from, Step* to, bool wasInTheAir, bool isInTheAir) {
            OnChangeStep(from, to, wasInTheAir, isInTheAir);
          });
    }
  }
}

void HumanPlayer::OnAwakeEnd() {
  buttonDown_.Reset();
  characterKilled_.Reset();
  characterReachedLevelEnd_.Reset();
  changeStep_.Reset();
  continue_.Reset();
}

void HumanPlayer::OnLoadGame() { ClearStickState(); }

void HumanPlayer::OnChangeStep(Step* /*oldStep*/, Step* /*newStep*/, bool wasInTheAir,
                               bool isInTheAir) {
  // A landing: the sideways target restarts from where the jump put us, not
  // from where the finger was before it.
  if (wasInTheAir && !isInTheAir) TakeLateralReference();
}

void HumanPlayer::OnTouchDown() {
  hasBeenUsed = true;
  const float dpi = EffectiveDPI();
  debug_dpi = dpi;
  const RorOdoriz::TouchButtonController* controller = touchButtonController.Get();
  const engine::Vector2 touch =
      controller ? controller->StartTouchPosition() : engine::Vector2::zero();
  // The origin goes behind the touch, so the stick starts at the minimum in
  // the last direction instead of dropping to nothing.
  startStickOffset =
      touch - ((stickDirection * dpi) / inchToCentimeters * amplitudeMax) * minStickValue;
  PushStickToCharacter();
  // While released, stickInput rests at minStickValue in the last direction, which is also what
  // the new origin yields for an unmoved finger. The reference therefore matches the first pressed
  // frame, and the racer is not pulled sideways by the touch itself.
  TakeLateralReference();
  onDown.Raise();
}

void HumanPlayer::Update() {
  const GameFramework::Game* game = GetGame();
  // Before the start the stick is not updated, though OnTouchDown can still mark it as used and
  // push it.
  if (!game || !game->IsGameStarted()) return;
  UpdateStick(engine::Time::deltaTime());
}

void HumanPlayer::UpdateStick(float deltaTime) {
  UpdateStickInput(deltaTime);
  PushStickToCharacter();
}

void HumanPlayer::UpdateStickInput(float deltaTime) {
  const RorOdoriz::TouchButtonController* controller = touchButtonController.Get();
  const RorOdoriz::Button* button = controller ? controller->controlledButton.Get() : nullptr;
  // Without a press the output is set directly and UpdateStickOutput is not reached, so the
  // sideways target of the absolute mode has no effect until the next touch.
  if (!button || !button->Pressed()) {
    stickValue = minStickValue;
    stickInput = stickDirection * minStickValue;
    stickOutput = stickInput;
    return;
  }
  const engine::Vector2 current = controller->CurrentTouchPosition();
  const engine::Vector2 delta = current - startStickOffset;
  const float dpi = EffectiveDPI();
  debug_dpi = dpi;
  const engine::Vector2 centimetres = (delta / dpi) * inchToCentimeters;
  debug_distanceInCentimeters = centimetres;

  engine::Vector2 stick = centimetres;
  // A finger on the origin has no direction, so the last one is kept. Otherwise length is measured
  // against amplitudeMax: 1 centimetre of 2 gives a stick of 0.5.
  if (centimetres.sqrMagnitude() >= kZeroSqrLength) {
    stickDirection = centimetres.normalized();
    stick = stickDirection * (centimetres.magnitude() / amplitudeMax);
  }
  // Short travel is raised to the minimum without changing its direction: with a minimum of 0.2, a
  // stick of 0.05 becomes 0.2.
  if (minStickValue > 0 && stick.magnitude() < minStickValue)
    stick = stickDirection * minStickValue;
  debug_stick = stick;

  const float fullStick = FullStickDistanceInPixels();
  const Character* character = GetCharacter();
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  const bool inTheAir = sensor && sensor->IsInTheAir();
  if (inTheAir) {
    // The origin is dragged behind a finger that goes too far, so that pulling back acts at once.
    // With a full stick of 200 pixels and 260 travelled, it moves up to 200 behind the finger.
    // This frame's stick was computed from the old origin and stays at 1.3; UpdateStickOutput does
    // the limiting.
    if (delta.magnitude() >= fullStick) startStickOffset = current - stickDirection * fullStick;
  } else if (delta.y >= fullStick) {
    // On the ground only forward travel is absorbed: sideways and backward
    // travel always reads as asked.
    startStickOffset.y = current.y - fullStick;
  }
  stickInput = stick;
  UpdateStickOutput(deltaTime);
}

void HumanPlayer::UpdateStickOutput(float deltaTime) {
  const CharacterManager* tuning = CharacterManager::Instance();
  const Character* character = GetCharacter();
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  // Absolute steering needs a walked step to measure from and feet on the ground. Otherwise the
  // stick passes through, shortened to length 1 if it is longer.
  const bool absolute = tuning && tuning->moveLeftRight_Absolute && sensor &&
                        sensor->LastWalkedStep() && !sensor->IsInTheAir();
  if (!absolute) {
    stickOutput = stickInput;
    if (stickOutput.magnitude() > 1) stickOutput = stickOutput.normalized();
    return;
  }
  // Backward travel reads as 0 in this mode, and forward travel stops at 1.
  stickOutput.y = engine::Mathf::Clamp01(stickInput.y);
  float current = 0;
  CurrentLateralDistance(current);
  // The stick's change since the reference, scaled to a distance: from a start of 1 with the stick
  // at 0.2, a stick of 0.7 and a scale of 4 give a target of 3.
  const float target = startLateralDistanceFromPath +
                       (stickInput.x - startLateralDistanceFromPath_startStickValueX) *
                           tuning->moveLeftRightAbsoluteMovementScale;
  // A frame of no time (a paused frame, a first frame) asks for no new
  // speed; dividing by it would feed NaN or infinity to the character.
  if (!(deltaTime > 0) || tuning->moveLeftRightSpeed == 0) return;
  const float maxSpeed = tuning->moveLeftRightAbsoluteMovementMaxSpeed;
  // The speed that would close the gap within this frame, held to the limit: a gap of 1 in 0.02
  // seconds asks for 50, which a maximum of 10 cuts to 10.
  const float speed = engine::Mathf::Clamp((target - current) / deltaTime, -maxSpeed, maxSpeed);
  // Expressed as a multiple of moveLeftRightSpeed, so x can exceed 1: a speed of 10 over 5 gives
  // 2.
  stickOutput.x = speed / tuning->moveLeftRightSpeed;
}

void HumanPlayer::PushStickToCharacter() {
  Character* character = GetCharacter();
  Character_Input* input = character ? character->input.Get() : nullptr;
  if (!input) return;
  // Just y goes through the remapping curve. stickOutput itself stays unmapped, so pushing it
  // twice, as a touch and then a frame do, does not apply the curve twice.
  input->stick = engine::Vector2{stickOutput.x, stickYRemapping.Evaluate(stickOutput.y)};
  input->hasBeenUsed = hasBeenUsed;
}

void HumanPlayer::ClearStickState() {
  hasBeenUsed = false;
  // With no last direction, the next touch puts the origin right under the finger and the minimum
  // stick has no effect until the finger moves.
  stickDirection = engine::Vector2::zero();
  stickInput = engine::Vector2::zero();
  stickOutput = engine::Vector2::zero();
  stickValue = 0;
  if (RorOdoriz::TouchButtonController* controller = touchButtonController.Get())
    controller->CancelTouch();
  // Pushed last, so that the character receives the cleared values without waiting for the next
  // Update.
  PushStickToCharacter();
}

}  // namespace Stepdash
