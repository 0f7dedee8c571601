/*
 * Turns a figure's simulated bodies toward a standing or running pose. Each fixed step first
 * rights the hips, advancing the stride while they move fast enough, then works out a target
 * rotation for every bone and pulls the remaining bodies toward theirs. Only angular velocity is
 * changed; the hips' horizontal velocity is read to choose the heading and the pose. The figure
 * must be set first, as nothing is pulled without hips.
 */
#include "packages/ragdoll/ragdoll_muscles.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"

namespace packages::ragdoll {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kDegToRad = 0.017453292f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void RagdollMuscles::SetFigure(const RagdollFigure& figure) {
  for (int i = 0; i < kBoneCount; ++i)
    bodies[static_cast<size_t>(i)] = figure.bodies[static_cast<size_t>(i)];
}

void RagdollMuscles::Pull(engine::Rigidbody& body, const Quaternion& target, float spring,
                          float damping, float dt) const {
  if (body.isKinematic() || !body.isActiveAndEnabled()) return;
  // The shortest turn from where the body is to where it should be.
  Quaternion error = target * Quaternion::Inverse(body.rotation());
  // A quaternion and its negative are the same rotation; a negative w describes the long way
  // round, so a 270 degree turn becomes 90 degrees the other way.
  if (error.w < 0) error = Quaternion{-error.x, -error.y, -error.z, -error.w};
  float angle = 0;
  Vector3 axis;
  error.ToAngleAxis(angle, axis);
  // A spring-damper solved implicitly over the step, so stiff muscles never
  // overshoot into a shake: w' = (w + dt k theta) / (1 + dt c + dt^2 k).
  const Vector3 w = body.angularVelocity();
  const float k = spring * strength;
  const float c = damping * strength;
  // From rest, with an error of 1 radian, k = 100, c = 20 and dt = 0.02, this gives 2 / 1.44,
  // about 1.39 radians per second. However large k grows, the result stays below error / dt, the
  // speed that would just close the gap in one step.
  const Vector3 wanted =
      (w + axis * (angle * kDegToRad * k * dt)) * (1.0f / (1.0f + dt * c + dt * dt * k));
  // A velocity change ignores mass and inertia, so the same spring settings act alike on a heavy
  // chest and a light forearm.
  body.AddTorque(wanted - w, engine::ForceMode::VelocityChange);
}

void RagdollMuscles::FixedUpdate() {
  engine::Rigidbody* hips = bodies[static_cast<size_t>(Bone::Hips)].Get();
  if (!hips || strength <= 0) return;
  const float dt = engine::Time::deltaTime();

  const Vector3 v = hips->velocity();
  const Vector3 flat{v.x, 0, v.z};
  const float speed = flat.magnitude();
  Quaternion upright;
  if (speed >= minimumRunSpeed) {
    upright = Quaternion::LookRotation(flat * (1.0f / speed), Vector3::up());
    // The phase grows with distance covered rather than time, so the legs keep pace with the
    // ground speed. It is left alone while standing, and the next run resumes the stride where it
    // stopped.
    phase_ = std::fmod(phase_ + speed * strideRadiansPerUnit * dt, kTwoPi);
  } else {
    // Keep the heading the hips have, only stand them up.
    const Vector3 f = hips->rotation() * Vector3::forward();
    const Vector3 f2{f.x, 0, f.z};
    // Hips pointing straight up or down have no horizontal heading left to keep, so a fixed one
    // stands in.
    upright = f2.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(f2, Vector3::up())
                                        : Quaternion::Identity();
  }
  Pull(*hips, upright, balanceSpring, balanceDamping, dt);

  // The pose hangs from the hips as they are, so a tumbling figure keeps its shape.
  std::array<Quaternion, kBoneCount> targets;
  PoseTargets(hips->rotation(), speed, targets);
  for (size_t i = 1; i < kBoneCount; ++i) {
    if (engine::Rigidbody* body = bodies[i].Get()) {
      Pull(*body, targets[i], poseSpring, poseDamping, dt);
    }
  }
}

// Builds each limb from its parent's target, so a shin or forearm swings with the part above it.
// An arm turns opposite to the leg on its own side.
void RagdollMuscles::PoseTargets(const Quaternion& base, float horizontalSpeed,
                                 std::array<Quaternion, kBoneCount>& targets) const {
  const bool running = horizontalSpeed >= minimumRunSpeed;
  const float s = running ? std::sin(phase_) : 0.0f;
  const float c = running ? std::cos(phase_) : 0.0f;
  const Vector3 x = Vector3::right();
  const Quaternion leftLeg = base * Quaternion::AngleAxis(-legSwing * s, x);
  const Quaternion rightLeg = base * Quaternion::AngleAxis(legSwing * s, x);
  const Quaternion leftArm = base * Quaternion::AngleAxis(armSwing * s, x);
  const Quaternion rightArm = base * Quaternion::AngleAxis(-armSwing * s, x);
  auto at = [&targets](Bone bone) -> Quaternion& { return targets[static_cast<size_t>(bone)]; };
  at(Bone::Hips) = base;
  at(Bone::Spine) = base;
  at(Bone::Chest) = base;
  at(Bone::Head) = base;
  at(Bone::LeftUpperLeg) = leftLeg;
  at(Bone::RightUpperLeg) = rightLeg;
  // The knee bends most when the cosine is 1, as the thigh passes the middle on its way forward.
  // With a bend of 60 degrees that is the full 60; through the backward swing, and when standing,
  // it is 18.
  at(Bone::LeftLowerLeg) =
      leftLeg * Quaternion::AngleAxis(kneeBend * (0.3f + 0.7f * std::fmax(0.0f, c)), x);
  at(Bone::RightLowerLeg) =
      rightLeg * Quaternion::AngleAxis(kneeBend * (0.3f + 0.7f * std::fmax(0.0f, -c)), x);
  at(Bone::LeftUpperArm) = leftArm;
  at(Bone::RightUpperArm) = rightArm;
  // Elbows turn negatively and knees positively, matching the hinge limits the figure is built
  // with: -110 to 0 and 0 to 120.
  at(Bone::LeftLowerArm) = leftArm * Quaternion::AngleAxis(-elbowBend, x);
  at(Bone::RightLowerArm) = rightArm * Quaternion::AngleAxis(-elbowBend, x);
}

}  // namespace packages::ragdoll
