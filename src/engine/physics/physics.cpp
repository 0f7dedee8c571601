/*
 * Static front for the physics world of the active scene: each query or setting looks that world
 * up and hands its arguments on unchanged. No state is kept here, so results and settings live
 * wholly in the world.
 */
#include "engine/physics/physics.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Looked up on every call instead of cached, so a call reaches the world of whichever scene is
// active at that moment.
PhysicsWorld& World() { return Scene::Active().System<PhysicsWorld>(); }

}  // namespace

Transform* RaycastHit::transform() const {
  // The body comes first: a hit on a collider below its body's object gives the body's transform,
  // not the collider's own. An unfilled hit gives null.
  if (rigidbody) return rigidbody->transform();
  return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return World().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
  // The world's query needs a hit to write into; this one is dropped and only the yes or no
  // returned.
  RaycastHit hit;
  return World().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers) {
  return World().SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           LayerMask mask, QueryTriggerInteraction triggers) {
  return World().OverlapSphere(center, radius, results, mask, triggers);
}

// Returned by value, so editing the result changes nothing in the world until it goes through
// SetGravity.
Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  World().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return World().GetIgnoreLayerCollision(a, b);
}
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
