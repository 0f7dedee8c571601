/*
 * Raises a camera's noise gains for a limited time. Awake finds the channel and silences it, Shake
 * stores a request and applies its gains, and Update counts the time down until StopShaking puts
 * the amplitude back to zero. Without a live camera the countdown still runs, but no gain is
 * written.
 */
#include "characters/view_shaker.h"

#include "engine/core/time.h"
#include "packages/virtual_camera/virtual_camera.h"
#include "presentation/comfort_options.h"

namespace Stepdash {

packages::virtual_camera::CameraNoise* ViewShaker::Noise() const {
  // The pointer is into the camera component: only good while it lives.
  return virtualCamera.Get() ? noise : nullptr;
}

void ViewShaker::Awake() {
  packages::virtual_camera::VirtualCamera* camera = virtualCamera.Get();
  noise = camera ? &camera->Noise() : nullptr;
  shaking = false;
  if (packages::virtual_camera::CameraNoise* channel = Noise()) channel->amplitudeGain = 0;
}

void ViewShaker::Shake(const ViewShakeParameters& parameters) {
  Shake(parameters.duration, parameters.amplitude, parameters.frequency);
}

void ViewShaker::Shake(float duration, float newAmplitude, float newFrequency) {
  // Reduced motion: boosts and pushes leave the view still.
  if (ComfortOptions::ReducedMotion()) return;
  // During a shake of amplitude 1, a request of 0.5 is dropped whole, its duration included; one
  // of 1 replaces all three values, even if that shortens the time left.
  if (shaking && newAmplitude < amplitude) return;
  timeRemaining = duration;
  amplitude = newAmplitude;
  frequency = newFrequency;
  StartShaking();
}

void ViewShaker::StartShaking() {
  shaking = true;
  if (packages::virtual_camera::CameraNoise* channel = Noise()) {
    channel->amplitudeGain = amplitude;
    channel->frequencyGain = frequency;
  }
}

void ViewShaker::StopShaking() {
  shaking = false;
  if (packages::virtual_camera::CameraNoise* channel = Noise()) channel->amplitudeGain = 0;
}

void ViewShaker::UpdateShake(float deltaTime) {
  if (!shaking) return;
  timeRemaining -= deltaTime;
  if (timeRemaining <= 0) StopShaking();
}

void ViewShaker::Update() { UpdateShake(engine::Time::deltaTime()); }

}  // namespace Stepdash
