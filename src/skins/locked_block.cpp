/*
 * Runs the purchase of a locked skin, one tap at a time. A tap looks up the price, takes money
 * from the wallet, adds it to the stored sum for that skin and lowers the shown value; reaching
 * zero unlocks and selects the skin. The stored sum is what lasts between runs, and `value` is
 * worked out from it again by `Initialize`. Each outcome of a tap, failures included, ends in a
 * haptic and an `onHit` event.
 */
#include "skins/locked_block.h"

#include <algorithm>

#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "skins/block_color_manager.h"
#include "skins/lock_activator.h"
#include "skins/skin_price.h"
#include "skins/skin_selector.h"
#include "skins/skin_shop_manager.h"

namespace Stepdash {
namespace {

// Without a selector the result is a default SkinPrice, so the callers need no null check of their
// own.
SkinPrice PriceOf(const engine::Ref<VorAvod::SkinSelector>& selector,
                  const std::string& defaultMoneyName) {
  VorAvod::SkinSelector* preset = selector.Get();
  if (!preset) return {};
  return SkinPrice::Of(*preset, defaultMoneyName);
}

}  // namespace

std::string LockedBlock::NameID() const {
  VorAvod::SkinSelector* preset = skinSelector.Get();
  return preset ? SkinPrice::NameIDOf(*preset) : "";
}

int LockedBlock::SkinCost() const { return PriceOf(skinSelector, defaultUnlockMoneyName).cost; }

std::string LockedBlock::UnlockMoneyName() const {
  return PriceOf(skinSelector, defaultUnlockMoneyName).moneyName;
}

int LockedBlock::BallSpent() const {
  const std::string id = NameID();
  return id.empty() ? 0 : engine::KeyValueStore::GetInt(SkinPrice::SpentKey(id), 0);
}

void LockedBlock::SetBallSpent(int spent) {
  const std::string id = NameID();
  // Without an id there is no key of the skin's own to store under, so the sum is dropped.
  if (id.empty()) return;
  engine::KeyValueStore::SetInt(SkinPrice::SpentKey(id), spent);
}

void LockedBlock::SetValue(int v) {
  // An unchanged value skips the redraw; code that changes something else on display has to call
  // `RefreshDisplay` itself.
  if (v == value) return;
  value = v;
  RefreshDisplay();
}

void LockedBlock::Initialize() {
  SetValue(RemainingCost());
  displayValueStepColorDivider = SkinShopManager::UnlockClickValueOf(UnlockMoneyName());
}

void LockedBlock::OnEnable() { RefreshDisplay(); }

void LockedBlock::RefreshDisplay() {
  if (engine::ui::Text* text = valueTextComponent.Get()) text->text = std::to_string(value);
  if (engine::ui::Image* icon = moneyIconImage.Get(); icon && !moneyIcons.empty()) {
    const std::string wallet = UnlockMoneyName();
    for (const MoneyIcon& entry : moneyIcons) {
      // An entry without a sprite is passed over, so it cannot blank the icon.
      if (entry.moneyName == wallet && entry.sprite) icon->sprite = entry.sprite;
    }
  }
  engine::ui::Image* image = colorImage.Get();
  const BlockColorManager* colors = BlockColorManager::Instance();
  if (!image || !colors) return;
  int taps = 0;
  if (displayValueStepColorDivider == -1) {
    taps = -value;
  } else if (displayValueStepColorDivider != 0) {
    // Whole taps, with the remainder dropped: 120 left at 50 a tap counts as 2. A divider of 0
    // skips the division and leaves 0 taps.
    taps = value / displayValueStepColorDivider;
  }
  image->color = colors->GetBlockColor(taps, false);
}

LockedBlock::HitResult LockedBlock::Hit(engine::Vector2 position) {
  HitResult result;
  // Filled in before anything can fail, so a refused tap reports the price unchanged.
  result.remaining = value;
  const SkinPrice price = PriceOf(skinSelector, defaultUnlockMoneyName);
  VodUduzi::MoneyManager* money = VodUduzi::MoneyManager::Instance();
  // Money paid into a skin without an id could never be found again.
  if (price.nameID.empty() || !money) {
    engine::Log::Warning(std::string("LockedBlock : Hit : ") +
                         (money ? "the skin has no \"NameID\"" : "no MoneyManager") +
                         "; nothing spent");
    result.haptic = EHapticFeedbackType::Failure;
    HapticFeedbackManager::TriggerHapticFeedback(result.haptic);
    onHit.Raise(price.nameID, result);
    return result;
  }
  // The last tap takes only what is left: with a click value of 50 and 20 to pay, the amount is
  // 20. The lower bound of 1 keeps a click value of 0 from making a tap that asks for nothing.
  const int amount =
      std::max(1, std::min(SkinShopManager::UnlockClickValueOf(price.moneyName), value));
  int used = 0;
  if (!money->TryUseMoney(price.moneyName, amount, true, used)) {
    result.haptic = EHapticFeedbackType::Failure;
    HapticFeedbackManager::TriggerHapticFeedback(result.haptic);
    onHit.Raise(price.nameID, result);
    return result;
  }
  // Books what the wallet reports as used, not the amount asked for, and adds the same number to
  // the store as it takes off `value`. With a cost of 100 and 30 paid, using 10 stores 40 and
  // leaves 60, so a later `Initialize` arrives at the same 60.
  SetBallSpent(BallSpent() + used);
  value -= used;
  result.spent = used;
  result.remaining = value;
  HitFx(position);
  if (value <= 0) {
    result.broke = true;
    result.haptic = EHapticFeedbackType::Heavy;
    KillBlock();
  } else {
    result.haptic = EHapticFeedbackType::Light;
    RefreshDisplay();
  }
  HapticFeedbackManager::TriggerHapticFeedback(result.haptic);
  // Raised last, so listeners find the payment stored and, after a breaking tap, the skin already
  // unlocked and selected.
  onHit.Raise(price.nameID, result);
  return result;
}

void LockedBlock::HitFx(engine::Vector2 position) {
  if (SkinShopManager* shop = SkinShopManager::Instance())
    shop->SpawnUnlockClickFx_Hit(UnlockMoneyName(), position);
}

void LockedBlock::KillBlock() {
  // The effect goes first because it reads the block's position, and `Unlock` then switches the
  // button away from the block. The flag is stored before the skin is selected, so whatever reacts
  // to the choice finds it unlocked.
  KillFx();
  if (LockActivator* lock = lockActivator.Get()) lock->Unlock();
  if (VorAvod::SkinSelector* preset = skinSelector.Get()) preset->SelectSkin();
}

void LockedBlock::KillFx() {
  SkinShopManager* shop = SkinShopManager::Instance();
  if (!shop) return;
  const auto* rt = GetComponent<engine::ui::RectTransform>();
  const engine::Vector2 at =
      rt ? rt->worldRect().center()
         : engine::Vector2(transform()->position().x, transform()->position().y);
  shop->SpawnUnlockClickFx_Kill(UnlockMoneyName(), at);
}

}  // namespace Stepdash
