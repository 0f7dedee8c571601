/*
 * Turns improvements of a racer's settled rank into money. Waking subscribes to the secure-rank
 * event of the player's placement, and from then on each raise passes through the handler to the
 * money manager. A missing placement or manager is logged and nothing is paid.
 */
#include "standings/gain_money_when_placement_improve.h"

#include "economy/money_manager.h"
#include "engine/core/log.h"
#include "standings/placement.h"
#include "standings/player.h"

namespace Stepdash {

void GainMoneyWhenPlacementImprove::OnAwake() {
  Player* owner = player.Get();
  Placement* placement = owner ? owner->placement.Get() : nullptr;
  if (!placement) {
    engine::Log::Warning("GainMoneyWhenPlacementImprove : OnAwake : no racer placement to pay for");
    return;
  }
  settled_ =
      engine::Subscription(placement->onSecurePlacementValueChange,
                           [this](int now, int before) { OnSecurePlacementChange(now, before); });
}

// The subscribed handler captures `this`, so it is dropped here rather than left holding the
// component.
void GainMoneyWhenPlacementImprove::OnAwakeEnd() { settled_.Reset(); }

void GainMoneyWhenPlacementImprove::OnSecurePlacementChange(int newSecurePlacement,
                                                            int previousSecurePlacement) {
  // Rank 1 is best, so a gain is a falling number: 4 to 2 pays 2. A first settling from 0 pays
  // nothing.
  if (newSecurePlacement >= previousSecurePlacement) return;
  VodUduzi::MoneyManager* money = VodUduzi::MoneyManager::Instance();
  if (!money) {
    engine::Log::Warning(
        "GainMoneyWhenPlacementImprove : OnSecurePlacementChange : no MoneyManager, the coins are "
        "lost");
    return;
  }
  money->AddMoney(moneyName, previousSecurePlacement - newSecurePlacement);
}

}  // namespace Stepdash
