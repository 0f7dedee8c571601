#pragma once

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "packages/ragdoll/humanoid_ragdoll.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace packages::ragdoll {
class RagdollMuscles;
}

namespace Stepdash {

class Character;
class CharacterModel;

/// Runs an opponent far from the main player on its root body alone. Each
/// physics step it measures how far along the course (in steps) the racer
/// is from the main player's racer; beyond `simplifyAheadSteps` ahead or
/// `simplifyBehindSteps` behind, the figure's limbs leave the physics world
/// (bodies and colliders off, their joints with them) and the root body
/// carries the whole figure's mass on a capsule as tall as the figure, in
/// place of the hips' own collider, standing on the treads where the legs
/// held the hips and sliding with the limbs' friction. The capsule is the
/// racer's move collider meanwhile, so the movement, the ground sensor,
/// pushes, boosts, gems, the kill rules and the level end all act on that
/// body as before. The limbs still draw: each frame they are posed round the
/// drawn hips in the muscles' running stride.
///
/// Nearer again than `fullAheadSteps` ahead and `fullBehindSteps` behind, the
/// limbs come back in that pose round the hips' simulated pose, moving with
/// them, joints on. The gaps between the two pairs of distances keep a racer
/// from switching back and forth on one step's edge.
///
/// The decision reads the course only, never the camera, so a race plays
/// the same with and without a window. The camera sits a few steps behind
/// the main player looking down the stairs: what is behind it is never
/// seen, and what is far down the stairs is too small to tell one pose from
/// another.
///
/// The main player's figure is never simplified; nor is a figure still
/// waiting at the start (frozen anyway), one in the air (it lands whole, as
/// the shortcuts' landings were tuned for, and stands `settleSeconds` on the
/// steps before it is simplified again) or one fallen (it leaves the world).
class Character_LevelOfDetail : public engine::Behaviour {
 public:
  /// Off: every figure is simulated in full (the benchmarks' comparison with
  /// the physics library alone, which simulates every figure).
  static inline bool switchedOn = true;
  /// Raised at each switch: the racer, and whether it is simplified now.
  static inline engine::StaticEvent<Character*, bool> onSwitch;

  engine::Ref<Character> character;
  /// Steps along the course ahead of the main player beyond which the
  /// figure is simplified...
  float simplifyAheadSteps = 30;
  /// ...and within which it is full again.
  float fullAheadSteps = 24;
  /// The same, behind the main player.
  float simplifyBehindSteps = 12;
  float fullBehindSteps = 9;
  /// Seconds a racer stands on the steps after a landing before it may be
  /// simplified again.
  float settleSeconds = 1;
  /// Radius of the standing capsule, at the figure's scale 1.
  float standRadius = 0.13f;

  /// True while the limbs are out of the physics world.
  bool IsSimplified() const { return simplified_; }

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct Limb {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Rigidbody> body;
    std::vector<engine::Ref<engine::Collider>> colliders;
  };

  /// Finds the figure's bones and gives its root body the standing capsule
  /// (kept switched off), once per figure: a new figure starts in full.
  void Prepare(CharacterModel* model);
  /// Whether the racer is far enough from the main player, with the gaps.
  bool WantsSimplified() const;
  void Simplify();
  void Restore();
  /// Poses the limbs round the hips' pose (simulated or drawn).
  void PoseLimbs(const engine::Vector3& hipsPosition, const engine::Quaternion& hipsRotation,
                 float horizontalSpeed);

  engine::Ref<CharacterModel> model_;
  std::array<Limb, packages::ragdoll::kBoneCount> bones_;
  engine::Ref<engine::GameObject> stand_;
  engine::Ref<packages::ragdoll::RagdollMuscles> muscles_;
  float scale_ = 1;
  float fullMass_ = 0;
  float hipsMass_ = 0;
  float hipsFriction_ = 0;
  float groundedFor_ = 0;
  bool simplified_ = false;
};

}  // namespace Stepdash
