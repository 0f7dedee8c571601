#pragma once

#include "packages/feedback/feedback_sequence.h"
#include "packages/particle_events/particle_event_handler.h"
#include "presentation/haptic_feedback_manager.h"

namespace Stepdash {

/// A pulse on every particle event the particle-event package hands it.
class EH_TriggerHapticFeedback : public packages::particle_events::ParticleEventHandler {
 public:
  EHapticFeedbackType feedbackType = EHapticFeedbackType::Light;

 protected:
  void OnParticleEvent(packages::particle_events::EParticleEvent /*event*/,
                       int /*count*/) override {
    HapticFeedbackManager::TriggerHapticFeedback(feedbackType);
  }
};

/// A pulse as a step of a feedback sequence (only while the step is active).
class HapticFeedbackStep : public packages::feedback::FeedbackStep {
 public:
  explicit HapticFeedbackStep(EHapticFeedbackType type = EHapticFeedbackType::None)
      : hapticFeedbackType(type) {}
  EHapticFeedbackType hapticFeedbackType;

  void Play() override { HapticFeedbackManager::TriggerHapticFeedback(hapticFeedbackType); }
};

}  // namespace Stepdash
