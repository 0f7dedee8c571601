#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace packages::ragdoll {

/// The bodies of the humanoid figure, hips first (the root body).
enum class Bone {
  Hips,
  Spine,
  Chest,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  RightUpperArm,
  RightLowerArm,
  LeftUpperLeg,
  LeftLowerLeg,
  RightUpperLeg,
  RightLowerLeg,
};
inline constexpr int kBoneCount = 12;

/// How a figure is built. At scale 1 the figure stands about one unit tall
/// from its feet (the parent's origin) to its crown, facing local +z.
struct RagdollOptions {
  /// Multiplies every size (not the masses).
  float scale = 1;
  /// Sum of all the bodies' masses, in kg.
  float totalMass = 10;
  /// Linear and angular drag of every body: calms the flailing of the limbs.
  float drag = 0.05f;
  float angularDrag = 0.8f;
  /// Friction of every limb (the hips keep the world's): feet gripping the
  /// treads were dragged behind the running hips, folding the figure into a
  /// sitting sprawl.
  float friction = 0.1f;
  /// Layer of every limb's object (the root body's layer is set by the user).
  int limbLayer = 0;
  /// Draw the parts with primitive meshes.
  bool visuals = true;
  /// Body and limb colours (used when no material is given).
  engine::Color mainColor{0.95f, 0.45f, 0.15f, 1};
  engine::Color secondaryColor{0.2f, 0.25f, 0.35f, 1};
  engine::Color skinColor{1.0f, 0.82f, 0.66f, 1};
  std::shared_ptr<engine::Material> mainMaterial;
  std::shared_ptr<engine::Material> secondaryMaterial;
  std::shared_ptr<engine::Material> skinMaterial;
};

/// What was built, for the figure's own setup.
struct RagdollFigure {
  std::array<engine::GameObject*, kBoneCount> bones{};
  std::array<engine::Rigidbody*, kBoneCount> bodies{};
  /// Torso and upper limbs: painted with the figure's main colour.
  std::vector<engine::Renderer*> mainColorRenderers;
  /// Lower limbs: the secondary colour.
  std::vector<engine::Renderer*> secondaryColorRenderers;
  /// Every renderer, the head's included.
  std::vector<engine::Renderer*> renderers;

  engine::GameObject* bone(Bone b) const { return bones[static_cast<size_t>(b)]; }
  engine::Rigidbody* body(Bone b) const { return bodies[static_cast<size_t>(b)]; }
};

/// Builds a jointed humanoid under `parent`: one object per bone, each a
/// rigid body with a capsule or box collider, joined to its parent bone by a
/// cone-twist joint (spine, neck, shoulders, hips) or a hinge (elbows,
/// knees). The bones are siblings in the hierarchy, hips first, so every
/// body writes its own world pose and none is carried by another.
///
/// Masses follow the usual proportions of a figure (hips and chest heaviest).
/// The parts never touch each other at rest, so a figure switched from
/// kinematic to simulated does not jump.
RagdollFigure BuildHumanoid(engine::Transform* parent, const RagdollOptions& options = {});

/// Where each bone of a figure built at `scale` sits when the hips are at
/// `hipsPosition` and every bone is turned as `rotations` says (world
/// rotations, by bone): each part hangs from the joint that holds it to its
/// parent, so the figure never comes apart however its limbs swing. With
/// every rotation the same, that is the figure as built.
void PoseBones(float scale, const engine::Vector3& hipsPosition,
               const std::array<engine::Quaternion, kBoneCount>& rotations,
               std::array<engine::Vector3, kBoneCount>& positions);

/// The bone's display name ("Hips", "LeftLowerLeg"...).
const char* BoneName(Bone bone);

}  // namespace packages::ragdoll
