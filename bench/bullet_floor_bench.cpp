// The floor under the game's physics: the same bodies in Bullet alone, with
// no engine and no game around them. The 21 figures of a level-30 race (the
// racer figure's twelve parts, masses, drags, joints and limits), a
// staircase of 301 steps of the course's size, and the world's settings (one
// substep of 0.02 s, ten solver iterations, the joints' error reduction,
// sleeping thresholds, friction, continuous detection once a part moves its
// own thinnest size in a step, no collision between a figure's own parts).
// The hips are driven down the stairs at the racers' running speed; nothing
// else steers. What the game's frame costs above this is the engine's, the
// game's and the interface's.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 301;
constexpr int kRacers = 21;
constexpr int kGridSpacing = 3;  // steps between racers on the start grid
constexpr float kRunSpeed = 6;   // the course's forward speed, m/s
constexpr float kTotalMass = 10;
constexpr float kHipsMassScale = 3.3811023f;
constexpr float kDrag = 0.05f;
constexpr float kAngularDrag = 0.8f;
constexpr float kJointErp = 0.8f;
constexpr float kDeg = 3.14159265f / 180;

enum class Shape { CapsuleX, CapsuleY, Box };
enum class Kind { None, Cone, Hinge };

// The racer figure's parts at scale 1, feet at the origin, facing +z.
struct Part {
  int parent;
  Shape shape;
  btVector3 center;
  float radius;
  float length;
  btVector3 box;
  float massShare;
  Kind joint;
  btVector3 anchor;
  btVector3 axis;
  float limitA;  // cone: swing; hinge: min
  float limitB;  // cone: twist; hinge: max
};

// clang-format off
const Part kParts[] = {
    {0, Shape::CapsuleX, {0, 0.50f, 0}, 0.11f, 0.28f, {}, 0.15f, Kind::None, {}, {}, 0, 0},
    {0, Shape::CapsuleX, {0, 0.63f, 0}, 0.095f, 0.24f, {}, 0.12f, Kind::Cone, {0, 0.565f, 0}, {0, 1, 0}, 20, 15},
    {1, Shape::Box, {0, 0.745f, 0}, 0, 0, {0.26f, 0.13f, 0.16f}, 0.18f, Kind::Cone, {0, 0.685f, 0}, {0, 1, 0}, 15, 10},
    {2, Shape::CapsuleY, {0, 0.89f, 0}, 0.075f, 0.16f, {}, 0.08f, Kind::Cone, {0, 0.81f, 0}, {0, 1, 0}, 30, 40},
    {2, Shape::CapsuleY, {-0.2f, 0.69f, 0}, 0.04f, 0.2f, {}, 0.04f, Kind::Cone, {-0.19f, 0.785f, 0}, {0, -1, 0}, 70, 30},
    {4, Shape::CapsuleY, {-0.2f, 0.48f, 0}, 0.035f, 0.19f, {}, 0.03f, Kind::Hinge, {-0.2f, 0.583f, 0}, {1, 0, 0}, -110, 0},
    {2, Shape::CapsuleY, {0.2f, 0.69f, 0}, 0.04f, 0.2f, {}, 0.04f, Kind::Cone, {0.19f, 0.785f, 0}, {0, -1, 0}, 70, 30},
    {6, Shape::CapsuleY, {0.2f, 0.48f, 0}, 0.035f, 0.19f, {}, 0.03f, Kind::Hinge, {0.2f, 0.583f, 0}, {1, 0, 0}, -110, 0},
    {0, Shape::CapsuleY, {-0.075f, 0.30f, 0}, 0.05f, 0.22f, {}, 0.10f, Kind::Cone, {-0.075f, 0.41f, 0}, {0, -1, 0}, 50, 15},
    {8, Shape::CapsuleY, {-0.075f, 0.095f, 0}, 0.045f, 0.18f, {}, 0.06f, Kind::Hinge, {-0.075f, 0.19f, 0}, {1, 0, 0}, 0, 120},
    {0, Shape::CapsuleY, {0.075f, 0.30f, 0}, 0.05f, 0.22f, {}, 0.10f, Kind::Cone, {0.075f, 0.41f, 0}, {0, -1, 0}, 50, 15},
    {10, Shape::CapsuleY, {0.075f, 0.095f, 0}, 0.045f, 0.18f, {}, 0.06f, Kind::Hinge, {0.075f, 0.19f, 0}, {1, 0, 0}, 0, 120},
};
// clang-format on

// Speed shrinks by 1 / (1 + drag * dt) per step, as the engine's drag does.
btScalar BulletDamping(float drag) {
  const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * kDt);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / kDt), 0.0, 1.0));
}

std::unique_ptr<btCollisionShape> MakeShape(const Part& part) {
  if (part.shape == Shape::Box) {
    const btVector3 half = part.box * 0.5f;
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet rounds a box by its margin inside it; a thin box needs a thin margin.
    box->setMargin(std::min(0.04f, 0.25f * static_cast<float>(half[half.minAxis()])));
    return box;
  }
  const float straight = std::max(part.length, 2 * part.radius) - 2 * part.radius;
  if (part.shape == Shape::CapsuleX)
    return std::make_unique<btCapsuleShapeX>(part.radius, straight);
  return std::make_unique<btCapsuleShape>(part.radius, straight);
}

// A frame at `anchor` whose `along` axis (0 x, 2 z) is `axis`.
btTransform Frame(const btVector3& anchor, const btVector3& axis, int along) {
  const btVector3 x = axis.normalized();
  btVector3 y = btVector3(0, 0, 1) - x * x.dot(btVector3(0, 0, 1));
  if (y.length2() < 1e-6f) y = btVector3(0, 1, 0) - x * x.dot(btVector3(0, 1, 0));
  y.normalize();
  const btVector3 z = x.cross(y);
  btMatrix3x3 basis;
  if (along == 0) {
    basis.setValue(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  } else {
    basis.setValue(y.x(), z.x(), x.x(), y.y(), z.y(), x.y(), y.z(), z.z(), x.z());
  }
  return btTransform(basis, anchor);
}

// The figures' own parts never pair, as in the game; the steps pair only with what moves.
struct FigureFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    const int f0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex();
    const int f1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex();
    return f0 == 0 || f0 != f1;
  }
};

class Floor {
 public:
  Floor()
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    world_.getSolverInfo().m_numIterations = 10;
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    BuildStairs();
    for (int r = 0; r < kRacers; ++r) {
      const int step = r * kGridSpacing;
      const float side = r == 0 ? 0 : (r % 2 == 1 ? -0.25f : 0.25f);
      BuildFigure(r + 1, btVector3(side, -0.25f * static_cast<float>(step),
                                   0.5f + static_cast<float>(step)));
    }
  }

  ~Floor() {
    for (auto& joint : joints_) world_.removeConstraint(joint.get());
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
  }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  void Step() {
    // The game drives each racer's hips along the course and its muscles
    // hold them upright; here they run straight down the middle, unturned.
    for (btRigidBody* hips : hips_) {
      const btVector3 p = hips->getCenterOfMassPosition();
      const btVector3 v = hips->getLinearVelocity();
      hips->setLinearVelocity(btVector3(-4 * p.x(), v.y(), kRunSpeed));
      hips->setAngularVelocity(btVector3(0, 0, 0));
      hips->activate(true);
    }
    world_.stepSimulation(kDt, 0, kDt);
  }

  int bodies() const { return static_cast<int>(bodies_.size()); }
  // Racers whose hips are over the stairs, no higher than a stride above them.
  int RacersOnTheStairs() const {
    int n = 0;
    for (const btRigidBody* hips : hips_) {
      const btVector3 p = hips->getCenterOfMassPosition();
      const float surface = -0.25f * std::floor(std::max(0.0f, static_cast<float>(p.z())));
      n += std::fabs(p.x()) < 0.6f && p.z() < kSteps && p.y() > surface - 0.3f &&
                   p.y() < surface + 1.5f
               ? 1
               : 0;
    }
    return n;
  }
  int manifolds() const { return dispatcher_.getNumManifolds(); }

 private:
  void BuildStairs() {
    const btVector3 half(0.5f, 0.125f, 0.5f);
    auto step = std::make_unique<btBoxShape>(half);
    step->setMargin(std::min(0.04f, 0.25f * 0.125f));
    for (int i = 0; i < kSteps; ++i) {
      AddStatic(step.get(), btVector3(0, -0.125f - 0.25f * static_cast<float>(i),
                                      0.5f + static_cast<float>(i)));
    }
    // The basin at the bottom catches the finishers.
    auto basin = std::make_unique<btBoxShape>(btVector3(9, 0.05f, 12.5f));
    AddStatic(basin.get(), btVector3(0, -0.25f * kSteps - 3, kSteps + 12.5f));
    shapes_.push_back(std::move(step));
    shapes_.push_back(std::move(basin));
  }

  void AddStatic(btCollisionShape* shape, const btVector3& at) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setActivationState(ISLAND_SLEEPING);
    object->setFriction(0.6f);
    world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    statics_.push_back(std::move(object));
  }

  void BuildFigure(int figure, const btVector3& feet) {
    std::vector<btRigidBody*> parts;
    for (const Part& part : kParts) {
      std::unique_ptr<btCollisionShape> shape = MakeShape(part);
      float mass = kTotalMass * part.massShare;
      if (parts.empty()) mass *= kHipsMassScale;
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), feet + part.center);
      auto body = std::make_unique<btRigidBody>(info);
      body->setUserIndex(figure);
      body->setSleepingThresholds(0.15f, 1.0f);
      body->setFriction(0.6f);
      body->setRollingFriction(0);
      body->setDamping(BulletDamping(kDrag), BulletDamping(kAngularDrag));
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      const btVector3 extent = mx - mn;
      const float thinnest = std::max(0.01f, static_cast<float>(extent[extent.minAxis()]));
      body->setCcdMotionThreshold(thinnest);
      body->setCcdSweptSphereRadius(thinnest * 0.4f);
      world_.addRigidBody(body.get());
      if (part.joint != Kind::None)
        Join(*parts[static_cast<size_t>(part.parent)], *body, kParts[part.parent], part);
      parts.push_back(body.get());
      if (parts.size() == 1) hips_.push_back(body.get());
      bodies_.push_back(std::move(body));
      shapes_.push_back(std::move(shape));
    }
  }

  void Join(btRigidBody& parent, btRigidBody& child, const Part& parentPart, const Part& part) {
    const int along = part.joint == Kind::Hinge ? 2 : 0;
    const btTransform inChild = Frame(part.anchor - part.center, part.axis, along);
    const btTransform inParent = Frame(part.anchor - parentPart.center, part.axis, along);
    std::unique_ptr<btTypedConstraint> joint;
    if (part.joint == Kind::Cone) {
      auto cone = std::make_unique<btConeTwistConstraint>(child, parent, inChild, inParent);
      cone->setLimit(part.limitA * kDeg, part.limitA * kDeg, part.limitB * kDeg);
      joint = std::move(cone);
    } else {
      auto hinge = std::make_unique<btHingeConstraint>(child, parent, inChild, inParent);
      hinge->setLimit(part.limitA * kDeg, part.limitB * kDeg, 0.9f, 0.3f, 0.5f);
      joint = std::move(hinge);
    }
    for (int axis = 0; axis < 3; ++axis) {
      joint->setParam(BT_CONSTRAINT_ERP, kJointErp, axis);
      joint->setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
    }
    world_.addConstraint(joint.get(), true);
    joints_.push_back(std::move(joint));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  FigureFilter filter_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btTypedConstraint>> joints_;
  std::vector<btRigidBody*> hips_;
};

// The first strides come before the steps we time, as in the race benchmark.
constexpr int kWarmUpSteps = 50;
// About one level-30 race after the warm-up.
constexpr int kStepsTimed = 2400;

void BM_BulletFloorRaceStep(benchmark::State& state) {
  std::unique_ptr<Floor> floor = std::make_unique<Floor>();
  for (int i = 0; i < kWarmUpSteps; ++i) floor->Step();
  // Ten seconds in, every racer should still be running down the stairs.
  int onTheStairs = -1;
  int steps = 0;
  double manifolds = 0;
  for (auto _ : state) {
    floor->Step();
    manifolds += floor->manifolds();
    if (++steps == 500) onTheStairs = floor->RacersOnTheStairs();
  }
  state.counters["racers"] = kRacers;
  state.counters["bodies"] = floor->bodies();
  state.counters["manifoldsPerStep"] = manifolds / static_cast<double>(state.iterations());
  state.counters["racersOnTheStairsAt10s"] = onTheStairs;
}
BENCHMARK(BM_BulletFloorRaceStep)->Iterations(kStepsTimed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
