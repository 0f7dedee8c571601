#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "packages/ragdoll/humanoid_ragdoll.h"

namespace engine {
class Animator;
class BlobShadow;
class GameObject;
class Renderer;
}  // namespace engine

namespace VorAvod {
class SkinUserSimple;
}

namespace Stepdash {

class Character;
class CollisionHapticFeedback;
class PushCharacter;

/// Bones of a humanoid figure that the game refers to by kind.
enum class HumanBodyBones {
  Hips,
  Spine,
  Chest,
  Head,
  LeftUpperLeg,
  RightUpperLeg,
  LeftHand,
  RightHand
};

/// The visible jointed figure of a racer, on the figure's root. Its first
/// rigid body (the hips) is the character's physical body; every body can
/// be switched between kinematic and simulated.
///
/// A figure template builds its jointed bodies and then runs `AutoSetup()`,
/// which gathers the renderers and bodies, marks the root body as the
/// character's move collider and weighs the hips.
class CharacterModel : public engine::Behaviour {
 public:
  /// The figure's own multiplier of the hips' mass, so the driven body is not
  /// thrown about by its limbs.
  static constexpr float hipsMassScale = 3.3811023f;
  /// Bones that vibrate the phone on a collision.
  static constexpr std::array<HumanBodyBones, 2> humanBodyPartsWithHaptic{HumanBodyBones::Hips,
                                                                          HumanBodyBones::Head};
  /// Tags of what those bones vibrate on.
  static inline const std::array<std::string, 2> partsWithHaptic_tags{"Ground", "LevelEndPoolBall"};

  /// The object whose tree `AutoSetup` prepares.
  engine::Ref<engine::GameObject> modelToSetup;
  /// The part the boost trail follows.
  engine::Ref<engine::Renderer> trailRenderComponent;
  /// Parts painted with the "MainColor" item.
  std::vector<engine::Ref<engine::Renderer>> mainColorRenderers;
  /// Parts painted with the "SecondaryColor" item.
  std::vector<engine::Ref<engine::Renderer>> secondaryColorRenderers;
  /// Push volume to attach to the root body (none: the figure cannot push).
  engine::Template pushCharacterPrefab;
  engine::Ref<engine::Animator> animator;
  /// First rigid body of the figure (the hips).
  engine::Ref<engine::Rigidbody> rigidbodyRoot;
  /// All rigid bodies of the figure.
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  std::vector<engine::Ref<CollisionHapticFeedback>> collisionHapticFeedbacks;
  /// All renderers of the figure.
  std::vector<engine::Ref<engine::Renderer>> renderers;
  engine::Ref<PushCharacter> pushCharacter;
  /// The figure's own skin slots (four empty layers over the racer's), made
  /// by `AutoSetup` when the figure has coloured parts.
  engine::Ref<VorAvod::SkinUserSimple> modelSkinUser;
  /// Set at run time by the instantiator.
  engine::Ref<Character> character;
  /// How `CreateRagdoll` builds the figure (sizes, masses, colours); the
  /// limbs' layer is taken from `modelToSetup`.
  packages::ragdoll::RagdollOptions ragdollOptions;

  /// The figure's shadow on or off. Our renderer draws a soft blob under the
  /// root body instead of per-part shadows, so that blob is what switches.
  void EnableShadow(bool enable);
  /// Collision vibrations on or off (none on a figure without them).
  void EnableHaptic(bool enable);
  void SetCollisionDetectionMode(engine::CollisionDetectionMode mode);
  /// Every body kinematic (moved by code only) or simulated.
  void SetKinematic(bool kinematic);
  /// Prepares the figure under `modelToSetup`: builds its jointed bodies,
  /// then gathers renderers and bodies, puts the move collider on the root
  /// body (layer "CharacterMoveCollider"), sets continuous collision and
  /// weighs the hips, then gives the coloured parts their "MainColor" and
  /// "SecondaryColor" applicators. A figure template runs it as its last step.
  void AutoSetup();
  /// Builds the jointed bodies of the default humanoid under `modelToSetup`
  /// (the ragdoll package) with its running muscles, and remembers its
  /// colour parts.
  void CreateRagdoll();

 private:
  /// Gives each of `bones` an inactive collision vibration (0.1 s apart,
  /// on `partsWithHaptic_tags`) and lists them.
  void AddCollisionHaptics(const std::vector<engine::Rigidbody*>& bones);

  /// The bodies of `humanBodyPartsWithHaptic`, found by `CreateRagdoll`.
  std::vector<engine::Ref<engine::Rigidbody>> hapticBones_;
};

}  // namespace Stepdash
