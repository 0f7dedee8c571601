/*
 * Builds the shop's skin buttons and handles what follows a tap. The spawner creates a button per
 * listed skin and puts that skin into the button's preset; a tap checks the preset's price and
 * copies the preset into the `SkinManager`. The manager's change event then refreshes the worn
 * mark and flags a restart, which `LateUpdate` carries out. The scroll positioning reads the
 * spawner's list, so `Spawn` has to run before the view's first `LateUpdate`.
 */
#include "skins/skin_shop_buttons.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "game_flow/game.h"
#include "game_flow/shop_manager.h"
#include "presentation/activator.h"
#include "skins/skin_layer.h"
#include "skins/skin_manager.h"
#include "skins/skin_price.h"
#include "skins/skin_selector.h"
#include "skins/skin_shop_manager.h"

namespace Stepdash {

void SkinSelectorsSpawner::Spawn() {
  // The old buttons go before the list and template are checked, so a call that fails there leaves
  // the shop with no buttons.
  for (const auto& old : skinSelectors) {
    if (VorAvod::SkinSelector* selector = old.Get()) engine::Destroy(selector->gameObject());
  }
  skinSelectors.clear();
  const VorAvod::SkinList* list = skinList.Get();
  if (!list || !skinSelectorPrefab) {
    engine::Log::Warning("SkinSelectorsSpawner : Spawn : no skin list or button template");
    return;
  }
  for (const auto& entry : list->skins) {
    VorAvod::Skin* skin = entry.Get();
    if (!skin) continue;
    engine::GameObject* button = engine::Instantiate(skinSelectorPrefab, skinSelectorRoot.Get());
    auto* selector = button ? button->GetComponentInChildren<VorAvod::SkinSelector>(true) : nullptr;
    if (!selector) {
      engine::Log::Warning(
          "SkinSelectorsSpawner : Spawn : the button template has no SkinSelector");
      if (button) engine::Destroy(button);
      continue;
    }
    // Layer `skinIndex` needs a slot: index 1 needs two entries. Entries added below it stay empty
    // and leave their layers to the manager.
    if (static_cast<int>(selector->skins.size()) <= skinIndex)
      selector->skins.resize(static_cast<size_t>(skinIndex) + 1);
    selector->SetSkin(skinIndex, skin);
    skinSelectors.emplace_back(selector);
  }
}

bool SelectSkinButton::CanSelect(VorAvod::SkinSelector* preset) {
  // Unlocked means flagged or fully paid. A `SkinCost` of 3 at a click value of 100 costs 300;
  // with 250 paid, 50 remain and the skin stays locked. A preset without a cost item costs 0 and
  // counts as unlocked.
  return preset && SkinPrice::Of(*preset).Unlocked();
}

void SelectSkinButton::Awake() {
  if (!button) button = GetComponent<engine::ui::Button>();
  engine::ui::Button* b = button.Get();
  if (!b) {
    engine::Log::Warning("SelectSkinButton : Awake : \"" + gameObject()->name() +
                         "\" has no button to listen to");
    return;
  }
  click_ = engine::Subscription(b->onClick, [this] { OnClick(); });
}

void SelectSkinButton::OnDestroy() { click_.Reset(); }

void SelectSkinButton::OnClick() {
  VorAvod::SkinSelector* preset = skinSelector.Get();
  if (!preset) return;
  if (!CanSelect(preset)) {
    engine::Log::Warning("SelectSkinButton : OnClick : \"" + SkinPrice::NameIDOf(*preset) +
                         "\" is locked; not chosen");
    return;
  }
  preset->SelectSkin();
}

void SelectShopSkinButton::OnClick() {
  VorAvod::SkinSelector* preset = skinSelector.Get();
  // Tested before the normal click, so a skin already worn closes the shop and is not copied
  // again.
  if (preset && preset->SkinSelected()) {
    if (auto* shops = GameFramework::ShopManager::Instance()) shops->OpenShop(shopName, false);
    return;
  }
  SelectSkinButton::OnClick();
}

void ActiveOnSelectedSkin::Awake() {
  skinChange_ =
      engine::Subscription(VorAvod::SkinManager::onSkinChange, [this](int) { Refresh(); });
  // Gives the activator a defined state first, because `Refresh` changes nothing while the preset
  // is missing.
  if (Activator* a = activator.Get()) a->SetSelectedIndex(0);
  Refresh();
}

void ActiveOnSelectedSkin::OnDestroy() { skinChange_.Reset(); }

void ActiveOnSelectedSkin::Refresh() {
  Activator* a = activator.Get();
  const VorAvod::SkinSelector* preset = skinSelector.Get();
  if (a && preset) a->SetSelectedIndex(preset->SkinSelected() ? 1 : 0);
}

void InitializeScrollViewToSeeSelectedSkinButton::OnEnable() { firstUpdate = true; }

void InitializeScrollViewToSeeSelectedSkinButton::LateUpdate() {
  if (!firstUpdate) return;
  // Cleared before the checks below, so a missing reference uses up this attempt and the next one
  // comes with the next enable.
  firstUpdate = false;
  engine::ui::ScrollRect* scroll = scrollRect.Get();
  const SkinSelectorsSpawner* spawner = skinSelectorsSpanwer.Get();
  engine::ui::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  if (!content || !spawner) return;
  const engine::ui::RectTransform* view =
      scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<engine::ui::RectTransform>();
  if (!view) return;
  // The shop opened this frame: nothing has laid its cards out yet.
  engine::ui::UiSystem::Current().ForceLayout();
  for (const auto& entry : spawner->SkinSelectors()) {
    const VorAvod::SkinSelector* preset = entry.Get();
    if (!preset || !preset->SkinSelected()) continue;
    const auto* rt = preset->GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    // The button comes to the top of the view with the space the content
    // keeps above its first row (so the worn skin's rim shows whole), as far
    // as the content reaches: 1 shows the content's top, 0 its bottom.
    const auto* grid = content->GetComponent<engine::ui::LayoutGroup>();
    const float margin = grid ? grid->padding.top * content->pixelScale().y : 0;
    // Distance from the content's top edge down to the button's, less the margin; y grows upwards.
    // A first-row button comes out at about 0, and negative results are raised to 0.
    const float below =
        std::max(0.0f, content->worldRect().yMax() - rt->worldRect().yMax() - margin);
    const float travel = content->worldRect().height - view->worldRect().height;
    // `travel` is how far the content can scroll. With content 1000 high, a view of 400 and
    // `below` at 300, it is 600 and the position is 1 - 300 / 600 = 0.5. With `below` at 800 the
    // result is about -0.33, clamped to 0, the bottom. Content no taller than the view has nothing
    // to scroll and takes 1, which also avoids dividing by zero.
    const float position = travel > 0 ? 1.0f - below / travel : 1.0f;
    scroll->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    // Ends any scrolling still under way, which would carry the list off the position just set.
    scroll->StopMovement();
    return;
  }
}

void RestartOnSkinChange::Awake() {
  // Sets only a flag, so several layer changes in one frame lead to a single restart.
  skinChange_ = engine::Subscription(VorAvod::SkinManager::onSkinChange,
                                     [this](int) { restartPending_ = true; });
}

void RestartOnSkinChange::OnDestroy() { skinChange_.Reset(); }

void RestartOnSkinChange::LateUpdate() {
  if (!restartPending_) return;
  // A purchase breaks its block as it picks the skin: the burst and its
  // sound play out before the reload takes the shop away.
  if (const SkinShopManager* shop = SkinShopManager::Instance(); shop && shop->IsBreakPlaying())
    return;
  // Cleared after the wait above, so a postponed restart is tried again next frame, and before
  // `Restart`, so one change asks for it once.
  restartPending_ = false;
  if (GameFramework::Game* game = GameFramework::Game::Instance()) game->Restart();
}

}  // namespace Stepdash
