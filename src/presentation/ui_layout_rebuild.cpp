#include "presentation/ui_layout_rebuild.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Stepdash {

void UILayoutRebuild::OnEnable() { MarkForRebuild(); }

void UILayoutRebuild::OnDisable() { MarkForRebuild(); }

void UILayoutRebuild::MarkForRebuild() {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  // The interface of the object's own scene, and only if it has one: a
  // mark must not create an interface system for a scene without one.
  engine::Scene* scene = gameObject()->scene();
  if (!scene) return;
  if (auto* ui = scene->FindSystem<engine::ui::UiSystem>()) ui->MarkLayoutForRebuild(*rect);
}

}  // namespace Stepdash
