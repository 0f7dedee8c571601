#include "packages/virtual_camera/camera_noise.h"

#include <cmath>

namespace packages::virtual_camera {
namespace {

// Three sines with ratios that never line up, so the wobble does not repeat
// visibly; each axis gets its own phases.
float Wobble(double a_dTime, float a_fPhase) {
  constexpr double kTwoPi = 6.283185307179586;
  const double t = a_dTime * kTwoPi;
  const double value = 0.5 * std::sin(t + a_fPhase) + 0.3 * std::sin(t * 2.137 + a_fPhase * 1.7) +
                       0.2 * std::sin(t * 3.913 + a_fPhase * 2.3);
  return static_cast<float>(value);
}

}  // namespace

void CameraNoise::Sample(engine::Vector3& a_rPositionOffset,
                         engine::Vector3& a_rRotationOffset) const {
  if (amplitudeGain == 0) {
    a_rPositionOffset = engine::Vector3::zero();
    a_rRotationOffset = engine::Vector3::zero();
    return;
  }
  const double t = noiseTime * frequency;
  a_rPositionOffset =
      engine::Vector3{positionAmplitude.x * Wobble(t, 0.0f), positionAmplitude.y * Wobble(t, 1.3f),
                      positionAmplitude.z * Wobble(t, 2.9f)} *
      amplitudeGain;
  a_rRotationOffset =
      engine::Vector3{rotationAmplitude.x * Wobble(t, 4.1f), rotationAmplitude.y * Wobble(t, 5.3f),
                      rotationAmplitude.z * Wobble(t, 0.7f)} *
      amplitudeGain;
}

}  // namespace packages::virtual_camera
