/*
 * Keeps a label on a character's place on the screen. LateUpdate projects a point offset from the
 * body and passes the outcome to Ask, which places or hides the label at once or, when
 * placedByLayout_ is set, only records the wish.
 */
#include "standings/username_follow_character.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "standings/placement_label.h"

namespace Stepdash {

void Username_FollowCharacter::Show(bool visible) {
  // shown_ stands for the label's active state, so switching the label anywhere else would make
  // this test skip a needed change.
  if (visible == shown_) return;
  shown_ = visible;
  if (engine::ui::RectTransform* rect = label.Get()) rect->gameObject()->SetActive(visible);
}

engine::Vector2 Username_FollowCharacter::ViewportSize() const {
  const engine::ui::RectTransform* rect = label.Get();
  return rect ? PlacementLabel::ViewportSizeOf(*rect, rect->sizeDelta.y) : engine::Vector2{};
}

void Username_FollowCharacter::Place(const engine::Vector2& a_rViewport) {
  engine::ui::RectTransform* rect = label.Get();
  if (!rect) return;
  // Viewport coordinates serve directly as anchors: {0.5, 0.5} is the middle of the label's
  // parent.
  rect->anchorMin = {a_rViewport.x, a_rViewport.y};
  rect->anchorMax = rect->anchorMin;
  Show(true);
}

void Username_FollowCharacter::Ask(bool visible) {
  wanted_ = visible;
  if (placedByLayout_) return;
  if (visible) {
    Place(wantedViewport_);
  } else {
    Show(false);
  }
}

void Username_FollowCharacter::LateUpdate() {
  const Character* c = character.Get();
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  engine::ui::RectTransform* rect = label.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (!body || !rect || !camera || !c->isAlive) {
    Ask(false);
    return;
  }
  const engine::Vector3 point = body->Position_Visual() + offset;
  // x and y give the place on the screen, z the distance in front of the camera.
  const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
  // Behind the camera a projection would mirror onto the screen.
  if (viewport.z <= 0 || viewport.z > maxDistance) {
    Ask(false);
    return;
  }
  // Stored before Ask, which may place the label from it at once.
  wantedViewport_ = {viewport.x, viewport.y};
  Ask(true);
}

}  // namespace Stepdash
