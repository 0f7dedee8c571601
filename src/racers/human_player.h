#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector2.h"
#include "game_flow/game_behaviour.h"

namespace RorOdoriz {
class Button;
class TouchButtonController;
}  // namespace RorOdoriz

namespace Stepdash {

class Character;
class CharacterBody_GroundSensor;
class Player;
class Step;

/// Steers the racer of the person holding the phone: one finger is a
/// virtual stick measured in physical centimetres. The stick's origin is
/// where the finger went down; it is dragged along when the finger goes
/// further than a full stick, so the player never runs out of screen. The
/// first touch is also the racer's go signal.
///
/// Sideways, the stick is a speed (relative form) or, on the ground with
/// `CharacterManager::moveLeftRight_Absolute`, a position across the stairs
/// measured from the path since the last touch-down or landing.
class HumanPlayer : public GameFramework::GameBehaviour {
 public:
  /// At the end of every touch-down handling.
  static inline engine::StaticEvent<> onDown;

  engine::Ref<Player> player;
  engine::Ref<RorOdoriz::TouchButtonController> touchButtonController;
  /// Used when the platform reports no screen density.
  float defaultDPI = 326;
  float inchToCentimeters = 2.54f;
  /// Last effective density used (inspection only).
  float debug_dpi = 0;
  /// Last finger offset from the origin in centimetres (inspection only).
  engine::Vector2 debug_distanceInCentimeters;
  /// Last stick before output shaping (inspection only).
  engine::Vector2 debug_stick;
  /// Centimetres of finger travel for a full stick.
  float amplitudeMax = 1;
  /// Smallest stick length while steering, kept while no finger is down; 0 disables both.
  float minStickValue = 0;
  /// Applied to the forward component before it reaches the character.
  engine::AnimationCurve stickYRemapping = engine::AnimationCurve::Linear(-1, -1, 1, 1);
  /// A finger has gone down since the last clear.
  bool hasBeenUsed = false;
  /// Last non-zero stick direction, unit length.
  engine::Vector2 stickDirection;
  /// The stick origin, rendered pixels.
  engine::Vector2 startStickOffset;
  /// Stick from the finger, before output shaping.
  engine::Vector2 stickInput;
  /// Stick after output shaping; x goes to the character as is.
  engine::Vector2 stickOutput;
  float stickValue = 0;
  /// Lateral distance from the path when the reference was taken, metres.
  float startLateralDistanceFromPath = 0;
  /// `stickInput.x` when the reference was taken.
  float startLateralDistanceFromPath_startStickValueX = 0;

  bool HasBeenUsed() const { return hasBeenUsed; }
  /// Screen density in rendered pixels per inch.
  float EffectiveDPI() const;
  /// Rendered pixels of finger travel for a full stick.
  float FullStickDistanceInPixels() const;

  /// The touch-down handling (the controlled button's down event).
  void OnTouchDown();
  /// One frame of steering (the frame update runs it while the play is started).
  void UpdateStick(float deltaTime);
  /// Back to no stick and no go signal; the finger must come down again.
  void ClearStickState();
  /// The continue handler: the continued play waits for a new touch.
  void OnContinue() { ClearStickState(); }

  /// Signed distance of a horizontal point from the path on a step,
  /// positive to the right looking down the stairs.
  static float LateralDistanceFromPath(const Step& step, engine::Vector2 point);

  void Update() override;

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override;

 private:
  Character* GetCharacter() const;
  void UpdateStickInput(float deltaTime);
  void UpdateStickOutput(float deltaTime);
  void PushStickToCharacter();
  void TakeLateralReference();
  bool CurrentLateralDistance(float& distance) const;
  void OnChangeStep(Step* oldStep, Step* newStep, bool wasInTheAir, bool isInTheAir);
  void OnCharacterKilled() {}
  void OnCharacterReachedLevelEnd() {}

  // The button lives on another object that may be freed first.
  engine::Subscription buttonDown_;
  engine::Subscription characterKilled_;
  engine::Subscription characterReachedLevelEnd_;
  engine::Subscription changeStep_;
  engine::Subscription continue_;
};

}  // namespace Stepdash
