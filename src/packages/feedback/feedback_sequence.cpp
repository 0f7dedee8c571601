/*
 * Plays a list of timed steps and holds the state of each beside it in states_, index for index.
 * PlayFeedbacks resets the states and the clock and runs the list once; Update then advances the
 * clock and runs it again until nothing is waiting or running. Stop, also called on disabling,
 * ends the steps under way.
 */
#include "packages/feedback/feedback_sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace packages::feedback {

void SoundStep::Play() {
  if (engine::AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip, volume);
}

void ScalePunchStep::Play() {
  engine::Transform* t = target.Get();
  if (!t) return;
  // The rest scale is measured at each play. PlayFeedbacks stops the sequence first, which puts a
  // punch under way back to rest; otherwise its swollen scale would be taken for the new rest.
  rest_ = t->localScale();
  running_ = true;
}

void ScalePunchStep::Advance(float progress) {
  engine::Transform* t = target.Get();
  if (!t || !running_) return;
  // With an amount of 0.2 the factor is 1 at the start, 1.2 halfway and 1 again at the end.
  const float swell = 1 + amount * std::sin(3.14159265f * std::clamp(progress, 0.0f, 1.0f));
  t->SetLocalScale(rest_ * swell);
}

void ScalePunchStep::End() {
  // Sets the stored scale itself, so no rounding from the sine is left behind and a punch cut
  // short is undone.
  if (engine::Transform* t = target.Get(); t && running_) t->SetLocalScale(rest_);
  running_ = false;
}

void FeedbackSequence::PlayFeedbacks() {
  Stop();
  states_.assign(steps.size(), StepState::Waiting);
  elapsed_ = 0;
  playing_ = true;
  // Steps due at once start now, not a frame later.
  Run(0);
}

// Room for the steps' states before the first play (a reward's pop, mid-race).
void FeedbackSequence::Start() { states_.reserve(steps.size()); }

void FeedbackSequence::Stop() {
  // Both sizes are checked because the list of steps may have changed since the states were made.
  for (size_t i = 0; i < states_.size() && i < steps.size(); ++i) {
    if (states_[i] == StepState::Running && steps[i]) steps[i]->End();
    states_[i] = StepState::Done;
  }
  playing_ = false;
}

void FeedbackSequence::Update() {
  if (!playing_) return;
  elapsed_ += unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  Run(elapsed_);
}

void FeedbackSequence::OnDisable() { Stop(); }

void FeedbackSequence::Run(float elapsed) {
  bool pending = false;
  // The list may not grow while it plays; steps added later wait for the next play.
  for (size_t i = 0; i < states_.size(); ++i) {
    if (!steps[i]) {
      states_[i] = StepState::Done;
      continue;
    }
    FeedbackStep& step = *steps[i];
    if (states_[i] == StepState::Waiting) {
      if (!step.active) {
        states_[i] = StepState::Done;
        continue;
      }
      if (elapsed < step.delay) {
        pending = true;
        continue;
      }
      step.Play();
      states_[i] = StepState::Running;
    }
    if (states_[i] != StepState::Running) continue;
    // With delay 0.5 and duration 0.2, an elapsed 0.6 gives 0.5. A duration of 0 gives 1 at once,
    // so the step plays, advances and ends within one run.
    const float progress =
        step.duration > 0 ? std::min(1.0f, (elapsed - step.delay) / step.duration) : 1.0f;
    step.Advance(progress);
    if (progress >= 1) {
      step.End();
      states_[i] = StepState::Done;
    } else {
      pending = true;
    }
  }
  playing_ = pending;
}

}  // namespace packages::feedback
