#pragma once

#include "engine/math/vector3.h"

namespace packages::virtual_camera {

/// The noise channel of a virtual camera: a smooth wobble of position and
/// rotation made of a few incommensurate sines per axis. `amplitudeGain`
/// scales how far it moves (0 is still) and `frequencyGain` how fast; the
/// shake of the game drives exactly these two.
///
/// Its clock advances by the frame time times `frequencyGain`, so changing
/// the frequency never makes the view jump.
struct CameraNoise {
  /// Metres of wobble per axis at gain 1.
  engine::Vector3 positionAmplitude{0.15f, 0.15f, 0.05f};
  /// Degrees of wobble about each axis at gain 1.
  engine::Vector3 rotationAmplitude{1.5f, 1.5f, 1.0f};
  /// Base frequency in hertz at gain 1.
  float frequency = 8.0f;
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;
  /// Noise clock in seconds of base frequency.
  double noiseTime = 0;

  void Advance(float a_fDeltaTime) {
    noiseTime += static_cast<double>(a_fDeltaTime) * frequencyGain;
  }
  /// The offsets now: in the camera's own frame (metres) and Euler degrees.
  void Sample(engine::Vector3& a_rPositionOffset, engine::Vector3& a_rRotationOffset) const;
};

}  // namespace packages::virtual_camera
