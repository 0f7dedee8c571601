#include "standings/username_follow_character.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace Stepdash {

void Username_FollowCharacter::Show(bool visible) {
  if (visible == shown_) return;
  shown_ = visible;
  if (engine::ui::RectTransform* rect = label.Get()) rect->gameObject()->SetActive(visible);
}

void Username_FollowCharacter::LateUpdate() {
  const Character* c = character.Get();
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  engine::ui::RectTransform* rect = label.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (!body || !rect || !camera || !c->isAlive) {
    Show(false);
    return;
  }
  const engine::Vector3 point = body->Position_Visual() + offset;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
  // Behind the camera a projection would mirror onto the screen.
  if (viewport.z <= 0 || viewport.z > maxDistance) {
    Show(false);
    return;
  }
  Show(true);
  rect->anchorMin = {viewport.x, viewport.y};
  rect->anchorMax = rect->anchorMin;
}

}  // namespace Stepdash
