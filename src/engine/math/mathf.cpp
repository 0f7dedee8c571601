/*
 * Eases a number, an angle or a vector toward a target, one time step per call, with the velocity
 * handed back through a reference. The caller must keep that velocity between calls and pass it in
 * again, since nothing else is remembered. The overloads without a speed limit pass Infinity to
 * the full ones, and the angle version only rewrites its target before using the scalar spring.
 * The vector version repeats the scalar steps but limits and tests the offset as a whole.
 */
#include "engine/math/mathf.h"

#include "engine/math/vector3.h"

namespace engine {

namespace Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
  // A paused frame must not divide by zero below, nor disturb the spring.
  if (!(deltaTime > 0)) return current;
  // The floor keeps omega finite, and keeps an infinite maxSpeed times smoothTime from becoming
  // NaN.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A close approximation of exp(-x) that stays stable for large steps.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the offset limits the speed: with maxSpeed 4 and smoothTime 0.5, a spring at 0
  // heading for 10 chases 2 in this step. The real target stays in originalTarget for the
  // overshoot test.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  // From rest at 0 toward 10, with smoothTime 0.5, deltaTime 0.1 and no limit: omega is 4, decay
  // about 0.67, change -10 and temp -4, so the velocity becomes about 10.7 and the output about
  // 0.62.
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never step past the target: land on it and stop.
  if ((originalTarget - current > 0) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0;
  }
  return output;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // Going from 350 to 10 becomes going from 350 to 370, so the spring turns 20 degrees forward
  // instead of 340 back. The result is not wrapped and may leave the 0 to 360 range.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float deltaTime) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

}  // namespace Mathf

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  // The speed limit bounds the whole offset, not each axis on its own.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // A positive dot product means the output lies beyond the target as seen from current, which
  // replaces the scalar sign comparison.
  if (Dot(originalTarget - current, output - originalTarget) > 0) {
    output = originalTarget;
    currentVelocity = zero();
  }
  return output;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

}  // namespace engine
