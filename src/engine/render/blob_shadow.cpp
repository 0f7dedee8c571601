/*
 * Registers shadows with their scene's render system while they are enabled, and works out each
 * disc's place and darkness from the object's height above the ground, which comes from one probe
 * shared by all shadows or from `groundHeight` when no probe is set.
 */
#include "engine/render/blob_shadow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

BlobShadow::GroundProbe& Probe() {
  static BlobShadow::GroundProbe probe;
  return probe;
}

}  // namespace

void BlobShadow::SetGroundProbe(GroundProbe probe) { Probe() = std::move(probe); }

const BlobShadow::GroundProbe& BlobShadow::groundProbe() { return Probe(); }

void BlobShadow::OnEnable() { gameObject()->scene()->System<RenderSystem>().AddShadow(this); }

void BlobShadow::OnDisable() { gameObject()->scene()->System<RenderSystem>().RemoveShadow(this); }

bool BlobShadow::Evaluate(Vector3& center, float& alpha) const {
  const Vector3 position = transform()->position();
  float ground = groundHeight;
  if (const GroundProbe& probe = Probe()) {
    if (!probe(position, maxDistance, ground)) return false;
  }
  const float height = position.y - ground;
  // The object may sink up to `radius` below the ground and keep its shadow. The second test also
  // guards the division that follows.
  if (height < -radius || fadeHeight <= 0) return false;
  // At height 1 with a `fadeHeight` of 4 this is 0.75, so an opacity of 0.4 gives an alpha of 0.3.
  const float fade = 1.0f - std::clamp(height / fadeHeight, 0.0f, 1.0f);
  alpha = std::clamp(opacity, 0.0f, 1.0f) * fade;
  if (alpha <= 0.003f) return false;
  center = {position.x, ground + lift, position.z};
  return true;
}

}  // namespace engine
