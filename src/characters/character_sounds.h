#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "presentation/sound_property.h"

namespace Stepdash {

class Character;
class CharacterBody_GroundSensor;

/// The sounds of one racer (the player's): a footstep on every new step,
/// higher the faster it runs, a landing after a jump, the boost, pushes
/// given or taken, the fall off the course and the gems it picks up.
class Character_Sounds : public engine::Behaviour {
 public:
  engine::Ref<Character> character;
  engine::Ref<CharacterBody_GroundSensor> groundSensor;

  SoundProperty footstepSound = SoundProperty::ByName("Footstep");
  SoundProperty landSound = SoundProperty::ByName("Land");
  SoundProperty boostSound = SoundProperty::ByName("Boost");
  SoundProperty pushSound = SoundProperty::ByName("Push");
  SoundProperty fallSound = SoundProperty::ByName("Fall");
  SoundProperty gemSound = SoundProperty::ByName("Gem");

  /// Footstep pitch at a standstill, and how much each m/s adds, up to the cap.
  float footstepPitchAtRest = 0.85f;
  float footstepPitchPerSpeed = 0.04f;
  float footstepPitchMax = 1.5f;
  float footstepVolume = 0.7f;
  /// A return to the ground after at least this long in the air is a landing.
  float landingMinAirTime = 0.3f;

  /// The footstep pitch at a speed in m/s.
  float FootstepPitch(float speed) const;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnChangeStep(bool wasInTheAir, bool isInTheAir);
  void Play(const SoundProperty& sound, float volume = 1, float pitch = 1) const;

  double leftGroundAt_ = -1;
  engine::Subscription stepSubscription_;
  engine::Subscription killSubscription_;
  engine::Subscription boostSubscription_;
  engine::Subscription pushSubscription_;
  engine::Subscription moneySubscription_;
};

}  // namespace Stepdash
