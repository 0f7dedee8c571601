/*
 * Holds small per-frame and per-enable behaviours of the skin shop: tap effects, the pointing
 * hand, and the notice that a skin is affordable. Animations write plain floats through registered
 * bindings, and LateUpdate copies them to objects and images. The notice works differently:
 * enabling it sets a flag, and the next LateUpdate uses that flag up to scan the skins once.
 */
#include "skins/click_animation_controller.h"

#include <algorithm>

#include "economy/money_manager.h"
#include "engine/animation/animation_bindings.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "presentation/activator.h"
#include "skins/lock_activator.h"
#include "skins/locked_block.h"
#include "skins/skin_selector.h"
#include "skins/skin_shop_buttons.h"

namespace Stepdash {

void RegisterClickAnimationBindings() {
  // Each controller calls this from Awake, so the flag keeps the two bindings from being
  // registered again.
  static bool done = false;
  if (done) return;
  done = true;
  engine::AnimationBindings::Register<ClickAnimationController>(
      "ClickAnimationController", "scale",
      [](const ClickAnimationController& c) { return c.scale; },
      [](ClickAnimationController& c, float v) { c.scale = v; });
  engine::AnimationBindings::Register<ClickAnimationController>(
      "ClickAnimationController", "opacity",
      [](const ClickAnimationController& c) { return c.opacity; },
      [](ClickAnimationController& c, float v) { c.opacity = v; });
}

void ClickAnimationController::Awake() { RegisterClickAnimationBindings(); }

void ClickAnimationController::LateUpdate() {
  engine::GameObject* object = clickObject.Get();
  // Without the click object the image is not faded either.
  if (!object) return;
  // The clamped value is written back to the field, so an animation curve that overshoots to 1.2
  // leaves 1 here and in the image's alpha.
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  object->SetActive(opacity > 0);
  if (engine::ui::Image* image = clickImage.Get()) image->color.a = opacity;
  object->transform()->SetLocalScale(engine::Vector3(1, 1, 1) * scale);
}

void ClickAnimationController_Hand::LateUpdate() {
  // Local positions are copied, so the pivot moves relative to its own parent, not to a shared
  // world point.
  if (engine::Transform* move = movePivot.Get())
    move->SetLocalPosition(transform()->localPosition());
  if (engine::Transform* pivot = scalePivot.Get())
    pivot->SetLocalScale(engine::Vector3(1, 1, 1) * scale);
}

// Destroys the whole game object, not just this component, so the effect cannot be enabled again.
void DestroyUnlockClickFxOnDisable::OnDisable() { engine::Destroy(gameObject()); }

bool ActivateCharacterSkinAvailableNotification::IsSkinAvailable() const {
  const SkinSelectorsSpawner* spawner = skinSelectorsSpawner.Get();
  const VodUduzi::MoneyManager* money = VodUduzi::MoneyManager::Instance();
  if (!spawner || !money) return false;
  for (const auto& entry : spawner->SkinSelectors()) {
    const VorAvod::SkinSelector* preset = entry.Get();
    const auto* reference = preset ? preset->GetComponent<LockedBlock_Reference>() : nullptr;
    const LockedBlock* block = reference ? reference->lockedBlock.Get() : nullptr;
    if (!block) continue;
    const LockActivator* lock = block->lockActivator.Get();
    // Free skins must be skipped, or their remaining cost of 0 would match even an empty wallet
    // and light the notice.
    if ((lock && lock->Unlocked()) || block->SkinCost() <= 0) continue;
    // Compares with what is left, not the full price: a cost of 500 with 300 paid in needs only
    // 200 in that skin's wallet. One match is enough.
    if (money->GetMoney(block->UnlockMoneyName()) >= block->RemainingCost()) return true;
  }
  return false;
}

void ActivateCharacterSkinAvailableNotification::OnEnable() { firstUpdateAfterEnable = true; }

void ActivateCharacterSkinAvailableNotification::LateUpdate() {
  if (!firstUpdateAfterEnable) return;
  // Cleared before the scan, so walking all the skins happens once per enable and not each frame.
  firstUpdateAfterEnable = false;
  if (Activator* a = activator.Get()) a->SetSelectedIndex(IsSkinAvailable() ? 1 : 0);
}

}  // namespace Stepdash
