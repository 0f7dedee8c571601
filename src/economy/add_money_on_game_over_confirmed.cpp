/*
 * Pays a fixed amount into one wallet when ContinueManager raises onGameOverConfirmed.
 */
#include "economy/add_money_on_game_over_confirmed.h"

#include "economy/money_manager.h"
#include "engine/core/log.h"
#include "game_flow/continue_manager.h"

namespace VodUduzi {

void AddMoneyOnGameOverConfirmed::Awake() {
  confirmed_ = engine::Subscription(GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed,
                                    [this] { OnGameOverConfirmed(); });
}

// The handler captures this, so the subscription must not outlive the component.
void AddMoneyOnGameOverConfirmed::OnDestroy() { confirmed_.Reset(); }

void AddMoneyOnGameOverConfirmed::OnGameOverConfirmed() {
  // Looked up at payout time rather than in Awake, so the manager need not exist when this
  // component wakes.
  MoneyManager* manager = MoneyManager::Instance();
  if (!manager) {
    engine::Log::Warning("AddMoneyOnGameOverConfirmed : OnGameOverConfirmed : no MoneyManager");
    return;
  }
  manager->AddMoney(moneyName, moneyToGive);
}

}  // namespace VodUduzi
