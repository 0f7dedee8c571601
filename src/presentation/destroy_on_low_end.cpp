/*
 * Destroys its object if Awake finds a low-end device; later changes are ignored.
 */
#include "presentation/destroy_on_low_end.h"

#include "engine/core/scene.h"
#include "presentation/quality.h"

namespace Stepdash {

void DestroyOnLowEnd::Awake() {
  if (Quality::LowEnd()) engine::Destroy(gameObject());
}

}  // namespace Stepdash
