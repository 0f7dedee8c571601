#pragma once

#include "characters/view_shake_parameters.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/vector3.h"
#include "presentation/haptic_feedback_manager.h"

namespace Stepdash {

class Character;
class PushCharacter;

/// The push volume's trigger: shoves every character it touches away from
/// its own, on entry and on every physics step of contact.
class PushCharacterTrigger : public engine::Behaviour {
 public:
  /// Raised on every push given, with the pusher, the pushed character and
  /// whether the target was at rest (false for the renewals of a contact).
  static inline engine::StaticEvent<Stepdash::Character*, Stepdash::Character*, bool> onPush;

  /// Length of a push given, in seconds.
  float duration = 0.25f;
  /// Push velocity given, in units per second.
  float speed = 6;
  /// Shake when the player's character pushes.
  ViewShakeParameters shake{0.25f, 1, 1};
  /// Vibration when the player's character pushes.
  EHapticFeedbackType hapticFeedbackType = EHapticFeedbackType::Heavy;
  engine::Ref<PushCharacter> pushCharacter;
  /// Impact burst.
  engine::Template pushFxPrefab;
  /// Distance from the pushed character, toward the pusher, of the burst.
  float pushImpactDistance = 0.5f;

  /// The owner's character, or null.
  Stepdash::Character* Character() const;
  /// Pushes the character of `other` if the pair allows it; answers whether
  /// it pushed.
  bool TryToPush(engine::Collider* other);
  engine::GameObject* CreatePushFx(const engine::Vector3& position);

  void OnTriggerEnter(engine::Collider* other) override { TryToPush(other); }
  void OnTriggerStay(engine::Collider* other) override { TryToPush(other); }
};

}  // namespace Stepdash
