/*
 * Looks up what a tap costs per wallet and creates the effects of a tap. `Awake` copies the
 * configured list into a map by wallet name, and the lookups read only that map, so later edits to
 * the list have no effect on them. Both spawn calls share one helper that places the effect at a
 * pixel. The kill variant also records its effect and an end time, which `IsBreakPlaying` checks
 * against the unscaled clock.
 */
#include "skins/skin_shop_manager.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace Stepdash {

void SkinShopManager::Awake() {
  SingletonTemplate::Awake();
  // Only the instance holding the singleton builds the map.
  if (!IsSingletonHolder()) return;
  unlockClickValueByName.clear();
  for (const UnlockClickInfos& infos : unlockClickInfosList)
    unlockClickValueByName[infos.moneyName] = infos;
}

int SkinShopManager::GetUnlockClickValue(const std::string& moneyName) const {
  auto it = unlockClickValueByName.find(moneyName);
  if (it != unlockClickValueByName.end()) return it->second.clickValue;
  engine::Log::Error("SkinShopManager : GetUnlockClickValue : no click value for wallet \"" +
                     moneyName + "\"; a tap costs 1");
  return 1;
}

int SkinShopManager::UnlockClickValueOf(const std::string& moneyName) {
  // `SkinPrice` multiplies by this value: a `SkinCost` of 5 is 500 money units at a click value of
  // 100, but 5 when there is no shop.
  if (const SkinShopManager* shop = Instance()) return shop->GetUnlockClickValue(moneyName);
  return 1;
}

const engine::Template* SkinShopManager::GetUnlockClickFxPrefab_Hit(
    const std::string& moneyName) const {
  auto it = unlockClickValueByName.find(moneyName);
  return it == unlockClickValueByName.end() ? nullptr : &it->second.clickFxPrefab_hit;
}

const engine::Template* SkinShopManager::GetUnlockClickFxPrefab_Kill(
    const std::string& moneyName) const {
  auto it = unlockClickValueByName.find(moneyName);
  return it == unlockClickValueByName.end() ? nullptr : &it->second.clickFxPrefab_kill;
}

engine::GameObject* SkinShopManager::SpawnUnlockClickFx_Hit(const std::string& moneyName,
                                                            engine::Vector2 position) {
  return Spawn(GetUnlockClickFxPrefab_Hit(moneyName), "SpawnUnlockClickFx_Hit", moneyName,
               position);
}

engine::GameObject* SkinShopManager::SpawnUnlockClickFx_Kill(const std::string& moneyName,
                                                             engine::Vector2 position) {
  engine::GameObject* fx =
      Spawn(GetUnlockClickFxPrefab_Kill(moneyName), "SpawnUnlockClickFx_Kill", moneyName, position);
  // Stored even when null, so a failed spawn replaces the previous effect and `IsBreakPlaying`
  // turns false.
  breaking_ = fx;
  const engine::Animator* animator = fx ? fx->GetComponent<engine::Animator>() : nullptr;
  const engine::AnimatorStateInfo state =
      animator ? animator->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
  // The state's length is divided by its playback speed: 1.2 seconds at speed 2 end after 0.6. The
  // sign is dropped because a negative speed would put the end in the past, and speed 0 falls back
  // to the plain length.
  const float speed = std::abs(state.speed * state.speedMultiplier);
  breakEndsAt_ = engine::Time::unscaledTime() + (speed > 0 ? state.length / speed : state.length);
  return fx;
}

bool SkinShopManager::IsBreakPlaying() const {
  const engine::GameObject* fx = breaking_.Get();
  // An effect that is gone or hidden ends the wait early, whatever the end time says.
  return fx && fx->activeInHierarchy() && engine::Time::unscaledTime() < breakEndsAt_;
}

engine::GameObject* SkinShopManager::Spawn(const engine::Template* prefab, const char* operation,
                                           const std::string& moneyName, engine::Vector2 position) {
  // A null pointer means the wallet is not in the map, an empty template that its entry has no
  // effect set; both are skipped alike.
  if (!prefab || !*prefab) {
    engine::Log::Warning(std::string("SkinShopManager : ") + operation +
                         " : no effect for wallet \"" + moneyName + "\"; skipped");
    return nullptr;
  }
  engine::Transform* root = clickFxRoot.Get();
  engine::GameObject* fx = engine::Instantiate(*prefab, root);
  if (!fx) return nullptr;
  // The interface places by anchors: pin the effect to the root's corner
  // and move it to the pixel in the root's units.
  auto* rt = fx->GetComponent<engine::ui::RectTransform>();
  const auto* rootRect =
      root ? root->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rt && rootRect) {
    rt->anchorMin = rt->anchorMax = {0, 0};
    // Pixels become root units by dividing by the scale: x 300 with the root's edge at 100 and a
    // scale of 2 gives 100. A scale of 0 gives 0 instead of a division by zero.
    const engine::Vector2 scale = rootRect->pixelScale();
    const engine::Vector2 offset = position - rootRect->worldRect().min();
    rt->SetAnchoredPosition(
        {scale.x > 0 ? offset.x / scale.x : 0, scale.y > 0 ? offset.y / scale.y : 0});
  } else {
    // Without a rect on both the effect and the root, the pixel coordinates serve directly as the
    // position, with z 0.
    fx->transform()->SetPosition({position.x, position.y, 0});
  }
  return fx;
}

}  // namespace Stepdash
