#pragma once

#include <limits>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/layers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

/// The nearest hit of a ray or sweep.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  /// Surface normal at the hit, pointing back toward the ray.
  Vector3 normal;
  /// Distance along the ray from its origin to the hit.
  float distance = 0;
  /// The collider's body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  Transform* transform() const;
};

/// Queries and settings of the active scene's physics world.
/// Queries see the world as it stands now: colliders whose transforms moved
/// since the last step are brought up to date first. The settings (gravity,
/// the collision matrix) belong to that world: they last across scene loads
/// and are back to their defaults after Engine::Reset. Layer names are global.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The nearest collider on the ray within `maxDistance`, on a layer of
  /// `mask`. Triggers are skipped unless `triggers` is Collide. A zero
  /// direction or a negative distance hits nothing.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  /// A sphere of `radius` swept along the ray; `hit.distance` is how far the
  /// sphere's centre travelled before touching.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance = kInfinity,
                         LayerMask mask = LayerMask::Everything(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  /// Appends to `results` every collider touching the sphere; answers how many were added.
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           LayerMask mask = LayerMask::Everything(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  /// Gravity of the active scene's world, (0, -9.81, 0) unless set.
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  /// Colliders on layers `a` and `b` pass through each other and raise no
  /// events (rays still see both).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Brings moved transforms into the world now (queries and steps do it themselves).
  static void SyncTransforms();
};

}  // namespace engine
