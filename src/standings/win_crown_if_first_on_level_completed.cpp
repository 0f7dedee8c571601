/*
 * Pays one crown through `MoneyManager` when a level is completed while the main player ranks
 * first.
 */
#include "standings/win_crown_if_first_on_level_completed.h"

#include "economy/money_manager.h"
#include "engine/core/log.h"
#include "standings/placement.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

bool WinCrownIfFirstOnLevelCompleted::MainPlayerIsFirst() {
  const PlayerManager* players = PlayerManager::Instance();
  // Any link of this chain may be absent: without a manager, a main player or a placement the
  // answer is false, and `OnLevelCompleted` pays nothing and logs nothing.
  const Player* main = players ? players->MainPlayer() : nullptr;
  const Placement* placement = main ? main->placement.Get() : nullptr;
  return placement && placement->Value() == 1;
}

void WinCrownIfFirstOnLevelCompleted::OnLevelCompleted() {
  if (!MainPlayerIsFirst()) return;
  VodUduzi::MoneyManager* money = VodUduzi::MoneyManager::Instance();
  if (!money) {
    engine::Log::Warning(
        "WinCrownIfFirstOnLevelCompleted : OnLevelCompleted : no MoneyManager, the crown is lost");
    return;
  }
  money->AddMoney(kCrownMoneyName, 1);
}

}  // namespace Stepdash
