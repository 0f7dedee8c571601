#include "packages/ragdoll/humanoid_ragdoll.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "packages/ragdoll/ragdoll_visuals.h"

namespace packages::ragdoll {

namespace {

using engine::Vector3;

enum class Shape { CapsuleX, CapsuleY, Box };
enum class JointKind { None, ConeTwist, Hinge };
enum class Paint { Main, Secondary, Skin };

// One bone of the figure at scale 1, in the figure's frame (feet at the
// origin, facing +z, +x to the right). Radius and length describe capsules;
// a box uses `boxSize`.
struct BoneSpec {
  Bone bone;
  Bone parent;
  Shape shape;
  Vector3 center;
  float radius;
  float length;
  Vector3 boxSize;
  float massShare;
  Paint paint;
  JointKind joint;
  Vector3 anchor;  // where it hangs from its parent, in the figure's frame
  Vector3 axis;    // twist or hinge axis
  float limitA;    // cone-twist: swing; hinge: min
  float limitB;    // cone-twist: twist; hinge: max
};

// The shapes leave small gaps between parts that are not joined to each
// other, so nothing is pushed apart when the figure starts to simulate.
// clang-format off
constexpr BoneSpec kBones[kBoneCount] = {
    {Bone::Hips, Bone::Hips, Shape::CapsuleX, {0, 0.50f, 0}, 0.11f, 0.28f, {}, 0.15f, Paint::Main, JointKind::None,
     {}, {}, 0, 0},
    {Bone::Spine, Bone::Hips, Shape::CapsuleX, {0, 0.63f, 0}, 0.095f, 0.24f, {}, 0.12f, Paint::Main,
     JointKind::ConeTwist, {0, 0.565f, 0}, {0, 1, 0}, 20, 15},
    {Bone::Chest, Bone::Spine, Shape::Box, {0, 0.745f, 0}, 0, 0, {0.26f, 0.13f, 0.16f}, 0.18f, Paint::Main,
     JointKind::ConeTwist, {0, 0.685f, 0}, {0, 1, 0}, 15, 10},
    {Bone::Head, Bone::Chest, Shape::CapsuleY, {0, 0.89f, 0}, 0.075f, 0.16f, {}, 0.08f, Paint::Skin,
     JointKind::ConeTwist, {0, 0.81f, 0}, {0, 1, 0}, 30, 40},
    {Bone::LeftUpperArm, Bone::Chest, Shape::CapsuleY, {-0.2f, 0.69f, 0}, 0.04f, 0.2f, {}, 0.04f, Paint::Main,
     JointKind::ConeTwist, {-0.19f, 0.785f, 0}, {0, -1, 0}, 70, 30},
    {Bone::LeftLowerArm, Bone::LeftUpperArm, Shape::CapsuleY, {-0.2f, 0.48f, 0}, 0.035f, 0.19f, {}, 0.03f,
     Paint::Skin, JointKind::Hinge, {-0.2f, 0.583f, 0}, {1, 0, 0}, -110, 0},
    {Bone::RightUpperArm, Bone::Chest, Shape::CapsuleY, {0.2f, 0.69f, 0}, 0.04f, 0.2f, {}, 0.04f, Paint::Main,
     JointKind::ConeTwist, {0.19f, 0.785f, 0}, {0, -1, 0}, 70, 30},
    {Bone::RightLowerArm, Bone::RightUpperArm, Shape::CapsuleY, {0.2f, 0.48f, 0}, 0.035f, 0.19f, {}, 0.03f,
     Paint::Skin, JointKind::Hinge, {0.2f, 0.583f, 0}, {1, 0, 0}, -110, 0},
    {Bone::LeftUpperLeg, Bone::Hips, Shape::CapsuleY, {-0.075f, 0.30f, 0}, 0.05f, 0.22f, {}, 0.10f,
     Paint::Secondary, JointKind::ConeTwist, {-0.075f, 0.41f, 0}, {0, -1, 0}, 50, 15},
    {Bone::LeftLowerLeg, Bone::LeftUpperLeg, Shape::CapsuleY, {-0.075f, 0.095f, 0}, 0.045f, 0.18f, {}, 0.06f,
     Paint::Secondary, JointKind::Hinge, {-0.075f, 0.19f, 0}, {1, 0, 0}, 0, 120},
    {Bone::RightUpperLeg, Bone::Hips, Shape::CapsuleY, {0.075f, 0.30f, 0}, 0.05f, 0.22f, {}, 0.10f,
     Paint::Secondary, JointKind::ConeTwist, {0.075f, 0.41f, 0}, {0, -1, 0}, 50, 15},
    {Bone::RightLowerLeg, Bone::RightUpperLeg, Shape::CapsuleY, {0.075f, 0.095f, 0}, 0.045f, 0.18f, {}, 0.06f,
     Paint::Secondary, JointKind::Hinge, {0.075f, 0.19f, 0}, {1, 0, 0}, 0, 120},
};
// clang-format on

// clang-format off
constexpr const char* kBoneNames[kBoneCount] = {
    "Hips",         "Spine",        "Chest",         "Head",        "LeftUpperArm",  "LeftLowerArm",
    "RightUpperArm", "RightLowerArm", "LeftUpperLeg", "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg",
};
// clang-format on

void AddCollider(engine::GameObject& object, const BoneSpec& spec, float scale) {
  if (spec.shape == Shape::Box) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->size = spec.boxSize * scale;
    return;
  }
  auto* capsule = object.AddComponent<engine::CapsuleCollider>();
  capsule->radius = spec.radius * scale;
  capsule->height = spec.length * scale;
  capsule->direction = spec.shape == Shape::CapsuleX ? 0 : 1;
}

// The drawn part is shaped like the collider.
engine::Renderer* AddVisual(engine::GameObject& object, const BoneSpec& spec, float scale,
                            const std::shared_ptr<engine::Material>& material) {
  if (spec.shape == Shape::Box) {
    return AddPrimitiveVisual(object, VisualShape::Cube, spec.boxSize * scale,
                              engine::Quaternion::Identity(), material);
  }
  // The primitive capsule is 1 across and 2 tall along y.
  const float across = spec.radius * 2 * scale;
  const engine::Quaternion turn = spec.shape == Shape::CapsuleX
                                      ? engine::Quaternion::Euler(0, 0, 90)
                                      : engine::Quaternion::Identity();
  return AddPrimitiveVisual(object, VisualShape::Capsule,
                            {across, spec.length * 0.5f * scale, across}, turn, material);
}

// A ball at the joint where a limb hangs from its parent, as wide as the
// limb: however the joint bends, no gap opens between the two parts. The
// torso's own joints sit inside overlapping parts and need none.
engine::Renderer* AddJointBall(engine::GameObject& object, const BoneSpec& spec, float scale,
                               const std::shared_ptr<engine::Material>& material) {
  if (spec.joint == JointKind::None || spec.shape != Shape::CapsuleY || spec.bone == Bone::Head)
    return nullptr;
  // A shoulder hangs beside the chest: its ball is wider, to meet the chest.
  const float widen = spec.parent == Bone::Chest ? 1.3f : 1.05f;
  const float across = spec.radius * 2 * scale * widen;
  return AddPrimitiveVisual(object, VisualShape::Sphere, {across, across, across},
                            engine::Quaternion::Identity(), material,
                            (spec.anchor - spec.center) * scale);
}

void AddJoint(engine::GameObject& object, const BoneSpec& spec, float scale,
              engine::Rigidbody* parentBody) {
  const Vector3 anchor = (spec.anchor - spec.center) * scale;
  if (spec.joint == JointKind::ConeTwist) {
    auto* joint = object.AddComponent<engine::ConeTwistJoint>();
    joint->connectedBody = parentBody;
    joint->anchor = anchor;
    joint->axis = spec.axis;
    joint->swingAxis = Vector3::forward();
    joint->swing1Limit = spec.limitA;
    joint->swing2Limit = spec.limitA;
    joint->twistLimit = spec.limitB;
  } else if (spec.joint == JointKind::Hinge) {
    auto* joint = object.AddComponent<engine::HingeJoint>();
    joint->connectedBody = parentBody;
    joint->anchor = anchor;
    joint->axis = spec.axis;
    joint->useLimits = true;
    joint->limitMin = spec.limitA;
    joint->limitMax = spec.limitB;
  }
}

std::shared_ptr<engine::Material> PickMaterial(const std::shared_ptr<engine::Material>& given,
                                               const char* name, const engine::Color& color) {
  return given ? given : MakeMaterial(name, color.r, color.g, color.b);
}

}  // namespace

void PoseBones(float scale, const Vector3& hipsPosition,
               const std::array<engine::Quaternion, kBoneCount>& rotations,
               std::array<Vector3, kBoneCount>& positions) {
  // Parents come before their children in the table.
  positions[0] = hipsPosition;
  for (size_t i = 1; i < kBoneCount; ++i) {
    const BoneSpec& spec = kBones[i];
    const size_t parent = static_cast<size_t>(spec.parent);
    const Vector3 joint =
        positions[parent] + rotations[parent] * ((spec.anchor - kBones[parent].center) * scale);
    positions[i] = joint + rotations[i] * ((spec.center - spec.anchor) * scale);
  }
}

const char* BoneName(Bone bone) { return kBoneNames[static_cast<size_t>(bone)]; }

RagdollFigure BuildHumanoid(engine::Transform* parent, const RagdollOptions& input) {
  RagdollOptions options = input;
  // One material per paint for the whole figure, so its parts draw together.
  if (options.visuals) {
    options.mainMaterial = PickMaterial(options.mainMaterial, "RagdollMain", options.mainColor);
    options.secondaryMaterial =
        PickMaterial(options.secondaryMaterial, "RagdollSecondary", options.secondaryColor);
    options.skinMaterial = PickMaterial(options.skinMaterial, "RagdollSkin", options.skinColor);
  }
  const float scale = options.scale > 0 ? options.scale : 1.0f;
  const engine::Quaternion parentRotation =
      parent ? parent->rotation() : engine::Quaternion::Identity();
  const Vector3 parentPosition = parent ? parent->position() : Vector3::zero();

  RagdollFigure figure;
  // The figure's own parts never collide: its joints hold them together, and
  // a racer's limbs brushing each other decide nothing in a race (they made
  // most of a race's pairs). Its push volume, riding on the hips, passes
  // through them too.
  const int group = engine::Rigidbody::NewCollisionGroup();
  for (const BoneSpec& spec : kBones) {
    const size_t index = static_cast<size_t>(spec.bone);
    engine::GameObject* object = engine::GameObject::Create(kBoneNames[index], parent);
    object->SetLayer(options.limbLayer);
    // Bones are placed in the parent's frame but set in world terms, so a
    // parent already posed on the course carries the figure with it.
    object->transform()->SetPositionAndRotation(
        parentPosition + parentRotation * (spec.center * scale), parentRotation);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetMass(options.totalMass * spec.massShare);
    body->SetDrag(options.drag);
    body->SetAngularDrag(options.angularDrag);
    if (spec.bone != Bone::Hips) body->SetFriction(options.friction);
    body->SetCollisionGroup(group);
    AddCollider(*object, spec, scale);
    if (spec.joint != JointKind::None)
      AddJoint(*object, spec, scale, figure.bodies[static_cast<size_t>(spec.parent)]);
    figure.bones[index] = object;
    figure.bodies[index] = body;

    if (!options.visuals) continue;
    const std::shared_ptr<engine::Material>& material =
        spec.paint == Paint::Main
            ? options.mainMaterial
            : (spec.paint == Paint::Secondary ? options.secondaryMaterial : options.skinMaterial);
    for (engine::Renderer* renderer : {AddVisual(*object, spec, scale, material),
                                       AddJointBall(*object, spec, scale, material)}) {
      if (!renderer) continue;
      figure.renderers.push_back(renderer);
      if (spec.paint == Paint::Main) figure.mainColorRenderers.push_back(renderer);
      if (spec.paint == Paint::Secondary) figure.secondaryColorRenderers.push_back(renderer);
    }
  }
  return figure;
}

}  // namespace packages::ragdoll
