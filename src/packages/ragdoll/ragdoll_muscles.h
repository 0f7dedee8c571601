#pragma once

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "packages/ragdoll/humanoid_ragdoll.h"

namespace packages::ragdoll {

/// Muscles of a humanoid figure: each physics step they turn every body
/// toward a running pose, so a figure whose hips are pushed along reads as a
/// little runner rather than a sack. The hips are held upright and turned
/// toward their horizontal velocity; the legs and arms swing in a stride
/// whose pace follows that speed. The pulls are springs with damping on
/// angular acceleration, so heavy and light parts answer alike; collisions
/// and joints still win, so a figure that hits something still tumbles.
///
/// Nothing is pulled while a body is kinematic or out of the world.
class RagdollMuscles : public engine::Behaviour {
 public:
  /// Spring of the pose, in 1/s^2 of angular acceleration per radian.
  float poseSpring = 50000;
  /// Damping of the pose, in 1/s.
  float poseDamping = 300;
  /// Spring and damping that keep the hips upright and facing their travel.
  float balanceSpring = 50000;
  float balanceDamping = 300;
  /// 0 limp, 1 full strength.
  float strength = 1;
  /// Below this horizontal speed the figure keeps its heading and stands.
  float minimumRunSpeed = 0.3f;
  /// Stride phase (radians) per unit travelled.
  float strideRadiansPerUnit = 2.6f;
  /// Swing amplitudes and bends, in degrees.
  float legSwing = 35;
  float armSwing = 30;
  float kneeBend = 45;
  float elbowBend = 60;

  /// The figure's bodies, by bone; set by whoever builds the figure.
  std::array<engine::Ref<engine::Rigidbody>, kBoneCount> bodies;

  /// Takes the bodies of a freshly built figure.
  void SetFigure(const RagdollFigure& figure);
  /// Current stride phase in radians.
  float Phase() const { return phase_; }
  /// The running pose the muscles pull toward, by bone, for hips turned
  /// `hips` and running at `horizontalSpeed` (below `minimumRunSpeed` the
  /// figure stands straight); the hips' own entry is `hips`.
  void PoseTargets(const engine::Quaternion& hips, float horizontalSpeed,
                   std::array<engine::Quaternion, kBoneCount>& targets) const;

  void FixedUpdate() override;

 private:
  void Pull(engine::Rigidbody& body, const engine::Quaternion& target, float spring, float damping,
            float dt) const;

  float phase_ = 0;
};

}  // namespace packages::ragdoll
