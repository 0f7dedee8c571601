/*
 * Totals the money added to two wallets since the last load and writes both totals to labels. The
 * subscription runs from OnAwake to OnAwakeEnd, while each load only zeroes the totals.
 */
#include "standings/race_earnings.h"

#include "economy/money_manager.h"
#include "engine/ui/text.h"

namespace Stepdash {

void RaceEarnings::OnAwake() {
  moneyAdd_ = engine::Subscription(VodUduzi::MoneyManager::onMoneyAdd,
                                   [this](const std::string& wallet, int amount) {
                                     // The two tests are independent: if both names were the same
                                     // wallet, the amount would count in both totals.
                                     if (wallet == coinMoneyName) coinsEarned += amount;
                                     if (wallet == crownMoneyName) crownsEarned += amount;
                                     UpdateTexts();
                                   });
}

void RaceEarnings::OnAwakeEnd() { moneyAdd_.Reset(); }

void RaceEarnings::OnLoadGame() {
  coinsEarned = 0;
  crownsEarned = 0;
  UpdateTexts();
}

namespace {

// 5 gives "+5", and the zero after a load gives "+0".
std::string Gain(int amount) {
  std::string out(1, '+');
  out += std::to_string(amount);
  return out;
}

}  // namespace

void RaceEarnings::UpdateTexts() {
  if (engine::ui::Text* t = coinsText.Get()) t->text = Gain(coinsEarned);
  if (engine::ui::Text* t = crownsText.Get()) t->text = Gain(crownsEarned);
}

}  // namespace Stepdash
