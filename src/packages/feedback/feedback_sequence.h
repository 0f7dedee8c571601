#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace packages::feedback {

/// One step of a feedback sequence (a sound, a shake, a pulse, a scale
/// punch): it starts `delay` seconds after the sequence is played and lasts
/// `duration` seconds (0: a single moment). A step that is not `active` is
/// skipped.
class FeedbackStep {
 public:
  virtual ~FeedbackStep() = default;

  bool active = true;
  /// Seconds after the sequence starts.
  float delay = 0;
  /// Seconds the step runs once started.
  float duration = 0;

  /// What the step does when the sequence reaches it.
  virtual void Play() = 0;
  /// Every frame while it runs, with its progress in [0, 1] (1 on its last call).
  virtual void Advance(float /*progress*/) {}
  /// When it ends, or when the sequence is stopped while it runs.
  virtual void End() {}
};

/// Calls a function when it starts: the game's own feedback (a haptic
/// pulse, a camera shake) joins a sequence this way.
class CallStep : public FeedbackStep {
 public:
  explicit CallStep(std::function<void()> call) : call_(std::move(call)) {}
  void Play() override {
    if (call_) call_();
  }

 private:
  std::function<void()> call_;
};

/// Fires a clip as a one-shot on an audio source.
class SoundStep : public FeedbackStep {
 public:
  engine::Ref<engine::AudioSource> source;
  engine::AudioClipPtr clip;
  float volume = 1;

  void Play() override;
};

/// Swells a transform's scale and brings it back: the scale is its rest
/// scale times 1 + `amount` × sin(π × progress), so it ends where it began.
class ScalePunchStep : public FeedbackStep {
 public:
  engine::Ref<engine::Transform> target;
  float amount = 0.2f;

  ScalePunchStep() { duration = 0.2f; }
  void Play() override;
  void Advance(float progress) override;
  void End() override;

 private:
  engine::Vector3 rest_{1, 1, 1};
  bool running_ = false;
};

/// A designer's list of timed feedback steps played from one call (an
/// animation event, a click): each starts at its delay, in list order among
/// those due together, and runs for its duration, in scaled game time (or
/// unscaled, for feedback on a paused screen). Steps due at once play inside
/// the call. Playing again while it runs ends the running steps and starts
/// over.
class FeedbackSequence : public engine::Behaviour {
 public:
  std::vector<std::unique_ptr<FeedbackStep>> steps;
  /// Runs on the real clock, so a pause does not hold it.
  bool unscaledTime = false;

  /// Adds a step of type `T` at the end and answers it.
  template <class T, class... Args>
  T* AddStep(Args&&... args) {
    steps.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(steps.back().get());
  }

  /// Plays every active step, each at its time.
  void PlayFeedbacks();
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Seconds since the last `Play`.
  float Elapsed() const { return elapsed_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  enum class StepState { Waiting, Running, Done };
  void Run(float elapsed);

  std::vector<StepState> states_;
  float elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace packages::feedback
