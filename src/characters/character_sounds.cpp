/*
 * Turns game events into one racer's sounds. Start fills in missing references and subscribes; the
 * boost, push and money events are shared by the whole game, so their handlers filter for this
 * racer before calling Play. Step changes go through OnChangeStep, which uses the time the racer
 * left the ground to tell a landing from a footstep.
 */
#include "characters/character_sounds.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_boost.h"
#include "characters/push_character_trigger.h"
#include "economy/money_manager.h"
#include "engine/core/time.h"
#include "presentation/audio_manager.h"

namespace Stepdash {

// With the default values, 5 m/s gives 0.85 + 0.04 * 5 = 1.05, and the cap of 1.5 is reached at
// 16.25 m/s.
float Character_Sounds::FootstepPitch(float speed) const {
  return std::clamp(footstepPitchAtRest + footstepPitchPerSpeed * speed, footstepPitchAtRest,
                    footstepPitchMax);
}

void Character_Sounds::Start() {
  if (!character) character = GetComponent<Character>();
  if (!groundSensor) groundSensor = GetComponent<CharacterBody_GroundSensor>();
  if (CharacterBody_GroundSensor* sensor = groundSensor.Get()) {
    stepSubscription_ = engine::Subscription(
        sensor->onChangeStep, [this](Step*, Step*, bool wasInTheAir, bool isInTheAir) {
          OnChangeStep(wasInTheAir, isInTheAir);
        });
  }
  if (Character* c = character.Get()) {
    killSubscription_ = engine::Subscription(c->onCharacterKilled, [this] { Play(fallSound); });
  }
  boostSubscription_ =
      engine::Subscription(Character_Boost::onBoost, [this](Character* c, float, float) {
        if (c == character.Get()) Play(boostSound);
      });
  pushSubscription_ = engine::Subscription(
      PushCharacterTrigger::onPush, [this](Character* pusher, Character* target, bool fresh) {
        // A push renewed on every step of one contact sounds once.
        if (fresh && (pusher == character.Get() || target == character.Get())) Play(pushSound);
      });
  moneySubscription_ = engine::Subscription(
      VodUduzi::MoneyManager::onMoneyAdd, [this](const std::string& wallet, int amount) {
        const Character* c = character.Get();
        // The event names a wallet but no racer, so the racer's own state decides: gems added
        // after its death or finish stay silent, as do amounts of zero or less.
        if (wallet == "Gem" && amount > 0 && c && c->isAlive && !c->hasReachedLevelEnd)
          Play(gemSound);
      });
}

// The handlers capture this component, and the shared events outlive it, so the subscriptions must
// end here.
void Character_Sounds::OnDestroy() {
  stepSubscription_.Reset();
  killSubscription_.Reset();
  boostSubscription_.Reset();
  pushSubscription_.Reset();
  moneySubscription_.Reset();
}

void Character_Sounds::OnChangeStep(bool wasInTheAir, bool isInTheAir) {
  const Character* c = character.Get();
  if (!c || !c->isAlive) return;
  const double now = engine::Time::time();
  if (isInTheAir) {
    // Only the moment of leaving the ground is stored; further changes in the air do not restart
    // the clock.
    if (!wasInTheAir) leftGroundAt_ = now;
    return;
  }
  // With the default 0.3 s, leaving at 10.0 and returning at 10.4 is a landing, while returning at
  // 10.2 falls through to a footstep. So does a first contact with no recorded departure, where
  // the time is still -1.
  if (wasInTheAir && leftGroundAt_ >= 0 && now - leftGroundAt_ >= landingMinAirTime) {
    Play(landSound);
    leftGroundAt_ = -1;
    return;
  }
  leftGroundAt_ = -1;
  const CharacterBody* body = c->body.Get();
  const float speed = body ? body->Velocity3D().magnitude() : 0.0f;
  Play(footstepSound, footstepVolume, FootstepPitch(speed));
}

void Character_Sounds::Play(const SoundProperty& sound, float volume, float pitch) const {
  AudioManager* manager = AudioManager::Instance();
  if (!manager || !sound.IsValid()) return;
  // Pitch 1 needs no change to the command, so the manager handles the sound directly.
  if (pitch == 1.0f) {
    manager->PlaySound(sound, volume);
    return;
  }
  // The pitch is the caller's: the sequence's command comes with pitch 1.
  Sound* target = sound.type == SoundProperty::EPropertyType::ByName
                      ? manager->FindSound(sound.soundName)
                      : (sound.soundAsset ? &sound.soundAsset->GetSound() : nullptr);
  if (!target) {
    manager->PlaySound(sound, volume);  // warns as usual
    return;
  }
  PlaySoundCommand command = target->NextPlaySoundCommand();
  command.pitch = pitch;
  manager->PlaySound(command, volume);
}

}  // namespace Stepdash
