#pragma once

#include <string>

#include "engine/storage/key_value_store.h"
#include "skins/skin_item.h"
#include "skins/skin_shop_manager.h"

namespace Stepdash {

/// One skin's price as the shop reads it from its items ("NameID",
/// "SkinCost" × the wallet's click value, "UnlockMoneyName") and from the
/// store (the money paid in, the unlocked flag). `Source` is anything that
/// looks items up by kind and name: a skin, or a button's preset.
struct SkinPrice {
  std::string nameID;
  std::string moneyName;
  /// In money units.
  int cost = 0;
  int spent = 0;
  bool unlockedFlag = false;

  int Remaining() const { return cost - spent; }
  /// The player may wear it: flagged, or nothing left to pay.
  bool Unlocked() const { return unlockedFlag || Remaining() <= 0; }

  static std::string SpentKey(const std::string& nameID) {
    return "LockedBlock_BallSpent_" + nameID;
  }
  static std::string UnlockedKey(const std::string& nameID) {
    return "LockActivator_Unlocked_" + nameID;
  }

  template <class Item, class Source>
  static Item* ItemOf(Source& source, const std::string& name) {
    return static_cast<Item*>(source.GetSkinItem(engine::KindOf<Item>(), name));
  }

  template <class Source>
  static std::string NameIDOf(Source& source) {
    const auto* id = ItemOf<VorAvod::SkinItem_StringBase>(source, "NameID");
    return id ? id->GetString(0, 1) : "";
  }

  template <class Source>
  static SkinPrice Of(Source& source, const std::string& defaultMoneyName = "Crown") {
    SkinPrice price;
    price.nameID = NameIDOf(source);
    const auto* money = ItemOf<VorAvod::SkinItem_StringBase>(source, "UnlockMoneyName");
    price.moneyName = money ? money->GetString(0, 1) : defaultMoneyName;
    const auto* cost = ItemOf<VorAvod::SkinItem_IntBase>(source, "SkinCost");
    price.cost =
        (cost ? cost->GetInt(0, 1) : 0) * SkinShopManager::UnlockClickValueOf(price.moneyName);
    // Without an id nothing is stored, and nothing of another skin is read.
    if (!price.nameID.empty()) {
      price.spent = engine::KeyValueStore::GetInt(SpentKey(price.nameID), 0);
      price.unlockedFlag = engine::KeyValueStore::GetInt(UnlockedKey(price.nameID), 0) == 1;
    }
    return price;
  }
};

}  // namespace Stepdash
