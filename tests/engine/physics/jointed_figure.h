#pragma once

// A jointed figure of eleven bodies (hips, spine with the chest, head, upper
// and lower arms and legs) and a straight staircase, shared by the figure
// tests and the physics benchmark. The figure stands upright with its hips at
// the given point, arms out to the sides.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

struct JointedFigure {
  engine::GameObject* root = nullptr;
  std::vector<engine::Rigidbody*> bodies;
  std::vector<engine::Joint*> joints;
};

namespace figure_detail {

enum class Shape { Box, Capsule };
enum class Kind { None, Cone, Hinge };

struct Part {
  const char* name;
  int parent;              // index into the table, -1 for the hips
  engine::Vector3 offset;  // from the hips, figure upright
  Shape shape;
  engine::Vector3 size;  // box size, or (radius, height, direction) of a capsule
  float mass;            // close to each other: iterative solvers dislike big ratios
  Kind joint;
  engine::Vector3 anchor;  // in the part's own frame
  engine::Vector3 axis;
  engine::Vector3 limits;  // cone: swing1, swing2, twist; hinge: min, max
};

inline const std::vector<Part>& Parts() {
  using engine::Vector3;
  // clang-format off
  static const std::vector<Part> parts = {
      {"Hips", -1, {0, 0, 0}, Shape::Box, {0.32f, 0.2f, 0.2f}, 2.0f, Kind::None, {}, {}, {}},
      {"Spine", 0, {0, 0.31f, 0}, Shape::Box, {0.36f, 0.4f, 0.2f}, 2.5f, Kind::Cone, {0, -0.2f, 0}, {0, 1, 0}, {25, 25, 20}},
      {"Head", 1, {0, 0.68f, 0}, Shape::Capsule, {0.1f, 0.28f, 1}, 1.0f, Kind::Cone, {0, -0.16f, 0}, {0, 1, 0}, {30, 30, 30}},
      {"UpperArm.L", 1, {-0.33f, 0.42f, 0}, Shape::Capsule, {0.05f, 0.3f, 0}, 1.0f, Kind::Cone, {0.15f, 0, 0}, {-1, 0, 0}, {70, 70, 30}},
      {"LowerArm.L", 3, {-0.62f, 0.42f, 0}, Shape::Capsule, {0.045f, 0.28f, 0}, 0.8f, Kind::Hinge, {0.14f, 0, 0}, {0, 1, 0}, {-5, 120}},
      {"UpperArm.R", 1, {0.33f, 0.42f, 0}, Shape::Capsule, {0.05f, 0.3f, 0}, 1.0f, Kind::Cone, {-0.15f, 0, 0}, {1, 0, 0}, {70, 70, 30}},
      {"LowerArm.R", 5, {0.62f, 0.42f, 0}, Shape::Capsule, {0.045f, 0.28f, 0}, 0.8f, Kind::Hinge, {-0.14f, 0, 0}, {0, 1, 0}, {-120, 5}},
      {"UpperLeg.L", 0, {-0.1f, -0.32f, 0}, Shape::Capsule, {0.07f, 0.42f, 1}, 1.5f, Kind::Cone, {0, 0.21f, 0}, {0, -1, 0}, {60, 30, 15}},
      {"LowerLeg.L", 7, {-0.1f, -0.75f, 0}, Shape::Capsule, {0.06f, 0.42f, 1}, 1.2f, Kind::Hinge, {0, 0.215f, 0}, {1, 0, 0}, {-120, 5}},
      {"UpperLeg.R", 0, {0.1f, -0.32f, 0}, Shape::Capsule, {0.07f, 0.42f, 1}, 1.5f, Kind::Cone, {0, 0.21f, 0}, {0, -1, 0}, {60, 30, 15}},
      {"LowerLeg.R", 9, {0.1f, -0.75f, 0}, Shape::Capsule, {0.06f, 0.42f, 1}, 1.2f, Kind::Hinge, {0, 0.215f, 0}, {1, 0, 0}, {-120, 5}},
  };
  // clang-format on
  return parts;
}

}  // namespace figure_detail

/// Builds the figure with its hips at `hips`. Each part is a child of the part
/// it hangs from (as the bones of a rig are), with its body, collider and the
/// joint to its parent on its own object.
inline JointedFigure BuildJointedFigure(const engine::Vector3& hips,
                                        const std::string& name = "Figure") {
  using namespace engine;
  using namespace figure_detail;
  JointedFigure figure;
  figure.root = GameObject::Create(name);
  figure.root->transform()->SetPosition(hips);
  std::vector<GameObject*> objects;
  for (const Part& part : Parts()) {
    Transform* parent = part.parent < 0 ? figure.root->transform()
                                        : objects[static_cast<size_t>(part.parent)]->transform();
    GameObject* go = GameObject::Create(part.name, parent);
    go->transform()->SetPosition(hips + part.offset);
    if (part.shape == Shape::Box) {
      go->AddComponent<BoxCollider>()->size = part.size;
    } else {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->radius = part.size.x;
      capsule->height = part.size.y;
      capsule->direction = static_cast<int>(part.size.z);
    }
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetMass(part.mass);
    // Limbs lose their spin quickly, as a figure's muscles would take it.
    body->SetAngularDrag(0.5f);
    // As the racers' figures are set up: thin limbs must not sink into steps.
    body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    figure.bodies.push_back(body);
    if (part.joint == Kind::Cone) {
      auto* joint = go->AddComponent<ConeTwistJoint>();
      joint->connectedBody = figure.bodies[static_cast<size_t>(part.parent)];
      joint->anchor = part.anchor;
      joint->axis = part.axis;
      joint->swingAxis = part.axis.y != 0 ? Vector3::right() : Vector3::up();
      joint->swing1Limit = part.limits.x;
      joint->swing2Limit = part.limits.y;
      joint->twistLimit = part.limits.z;
      figure.joints.push_back(joint);
    } else if (part.joint == Kind::Hinge) {
      auto* joint = go->AddComponent<HingeJoint>();
      joint->connectedBody = figure.bodies[static_cast<size_t>(part.parent)];
      joint->anchor = part.anchor;
      joint->axis = part.axis;
      joint->useLimits = true;
      joint->limitMin = part.limits.x;
      joint->limitMax = part.limits.y;
      figure.joints.push_back(joint);
    }
    objects.push_back(go);
  }
  return figure;
}

/// `count` steps of 1 x 0.25 x 1, each one unit further along +z and a
/// quarter unit lower, the first with its top face at height 0; below them
/// a wide floor catches anything that falls off the side.
inline void BuildStaircase(int count) {
  using namespace engine;
  GameObject* stairs = GameObject::Create("Stairs");
  for (int i = 0; i < count; ++i) {
    GameObject* step = GameObject::Create("Step", stairs->transform());
    step->transform()->SetPosition(
        {0, -0.125f - 0.25f * static_cast<float>(i), 0.5f + static_cast<float>(i)});
    step->transform()->SetLocalScale({1, 0.25f, 1});
    step->AddComponent<BoxCollider>();
  }
  const float bottom = -0.25f * static_cast<float>(count);
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, bottom - 0.5f, static_cast<float>(count) * 0.5f});
  floor->transform()->SetLocalScale({80, 1, static_cast<float>(count) + 80});
  floor->AddComponent<BoxCollider>();
}

}  // namespace physics_test
