#include "course/level_end_pool.h"

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Kestrel {
namespace {

using engine::Vector3;

void Place(const engine::Ref<engine::Transform>& part, engine::Transform* pool,
           const Vector3& localPosition, const Vector3& scale) {
  engine::Transform* t = part.Get();
  if (!t) return;
  t->SetPosition(pool->TransformPoint(localPosition));
  t->SetLocalScale(scale);
}

}  // namespace

void LevelEndPool::ApplyParameters(const Parameters& newParameters) {
  parameters = newParameters;
  UpdatePool();
}

void LevelEndPool::UpdatePool() {
  engine::Transform* pool = transform();
  const Parameters& p = parameters;
  const float h = p.groundHeight + p.height;

  Place(ground, pool, {0, -p.groundHeight * 0.5f - p.height, 0},
        {p.width, p.groundHeight, p.depth});
  // Front and back walls are two default border sizes longer than the
  // floor is wide, whatever the border size: they close the corners for
  // the usual one-unit walls.
  Place(borderFront, pool, {0, -h / 2, (p.depth + p.borderSize) / 2},
        {p.width + 2, h, p.borderSize});
  Place(borderBack, pool, {0, -h / 2, -(p.depth + p.borderSize) / 2},
        {p.width + 2, h, p.borderSize});
  Place(borderLeft, pool, {-(p.width + p.borderSize) / 2, -h / 2, 0}, {p.borderSize, h, p.depth});
  Place(borderRight, pool, {(p.width + p.borderSize) / 2, -h / 2, 0}, {p.borderSize, h, p.depth});
  if (engine::Transform* kill = killYPlane.Get()) {
    kill->SetPosition(pool->TransformPoint({0, -h, 0}));
    kill->SetRotation(engine::Quaternion::Identity());
  }
  Place(levelEndTrigger, pool, {0, -p.height / 2, 0}, {p.width, p.height, p.depth});
}

}  // namespace Kestrel
