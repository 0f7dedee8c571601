// Rays, sweeps and overlap tests against the world as it stands now.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

// Answers ray, sphere sweep and sphere overlap queries between or after steps. Arguments are
// checked first, then SyncForQuery carries moved transforms into Bullet, and only then does the
// Bullet test run, since it would otherwise see old poses. Callbacks built from the mask and
// trigger choice gather the result. The casts reset the hit before any check, so a miss leaves it
// at its defaults.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  hit = RaycastHit{};
  const Vector3 dir = direction.normalized();
  // Negated so that a NaN distance fails too; infinity passes and is cut to kLongestQuery below,
  // keeping the end point finite.
  if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0) || mask.value == 0) return false;
  const float length = std::min(maxDistance, kLongestQuery);
  SyncForQuery(mask);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  Impl::RayCallback callback(from, to, mask, triggers == QueryTriggerInteraction::Collide);
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit() || !callback.collider) return false;
  hit.collider = callback.collider;
  // Null when the collider is static, with no body above it.
  hit.rigidbody = callback.collider->body_;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = FromBt(callback.m_hitNormalWorld).normalized();
  // The fraction runs along the shortened ray: 0.25 of a length of 50 gives 12.5.
  hit.distance = static_cast<float>(callback.m_closestHitFraction) * length;
  return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit& hit, float maxDistance, LayerMask mask,
                              QueryTriggerInteraction triggers) {
  hit = RaycastHit{};
  const Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0) || !(radius > 0) || mask.value == 0)
    return false;
  const float length = std::min(maxDistance, kLongestQuery);
  SyncForQuery(mask);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  Impl::SweepCallback callback(from.getOrigin(), to.getOrigin(), mask,
                               triggers == QueryTriggerInteraction::Collide);
  impl_->world.convexSweepTest(&sphere, from, to, callback);
  if (!callback.hasHit() || !callback.collider) return false;
  hit.collider = callback.collider;
  hit.rigidbody = callback.collider->body_;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = FromBt(callback.m_hitNormalWorld).normalized();
  // How far the centre travels, not the distance to hit.point: radius 0.5 cast down from 3 above a
  // floor gives about 2.5.
  hit.distance = static_cast<float>(callback.m_closestHitFraction) * length;
  return true;
}

// Appends to results without clearing them; rejected input leaves them untouched.
int PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                std::vector<Collider*>& results, LayerMask mask,
                                QueryTriggerInteraction triggers) {
  if (!(radius > 0) || mask.value == 0) return 0;
  SyncForQuery(mask);
  btSphereShape sphere(radius);
  // Never added to the world, so it needs no removal or membership entry.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  const size_t before = results.size();
  Impl::OverlapCallback callback(&probe, mask, triggers == QueryTriggerInteraction::Collide,
                                 results);
  impl_->world.contactTest(&probe, callback);
  // Counts new entries only: 3 before and 5 after returns 2.
  return static_cast<int>(results.size() - before);
}

}  // namespace engine
