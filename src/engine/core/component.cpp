/*
 * Reaches the transform and the scene through the owning object, giving null or doing nothing
 * while there is none.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::RefreshEnabledState() {
  if (gameObject_ && gameObject_->scene()) gameObject_->scene()->Deliver(this);
}

}  // namespace engine
