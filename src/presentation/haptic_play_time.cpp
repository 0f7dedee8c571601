/*
 * Pulses once an initial wait has passed and a repeat gap has run down.
 */
#include "presentation/haptic_play_time.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace Stepdash {

void HapticPlayTime::Update() {
  const float dt = engine::Time::deltaTime();
  loopTime -= dt;
  timer += dt;
  if (timer < waitTime || loopTime > 0) return;
  HapticFeedbackManager::TriggerHapticFeedback(feedbackType);
  // A gap of 0 gives a pulse on every update from then on.
  loopTime = loopWaitTime;
  if (!loopCheck) engine::Destroy(this);
}

}  // namespace Stepdash
