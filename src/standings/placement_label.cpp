#include "standings/placement_label.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "standings/placement.h"

namespace Stepdash {

void PlacementLabel::Show(bool visible) {
  if (visible == shown_) return;
  shown_ = visible;
  if (engine::ui::Text* t = text.Get()) t->SetEnabled(visible);
}

void PlacementLabel::LateUpdate() {
  const Placement* owner = placement.Get();
  const Character* character = owner ? owner->GetCharacter() : nullptr;
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  engine::ui::RectTransform* rect = label.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (!body || !rect || !camera || owner->Value() <= 0) {
    Show(false);
    return;
  }
  const engine::Vector3 point = body->Position_Visual() + engine::Vector3(0, heightAboveBody, 0);
  const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
  // Behind the camera a projection would mirror onto the screen.
  if (viewport.z <= 0) {
    Show(false);
    return;
  }
  Show(true);
  rect->anchorMin = {viewport.x, viewport.y};
  rect->anchorMax = rect->anchorMin;
}

}  // namespace Stepdash
