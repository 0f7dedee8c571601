/*
 * Plays a feedback sequence when onMoneyAdd names a wallet that passes Matches; the amount gained
 * is ignored.
 */
#include "economy/play_feedback_on_add_money.h"

#include <algorithm>

#include "economy/money_manager.h"
#include "packages/feedback/feedback_sequence.h"

namespace VodUduzi {

bool PlayFeedbackOnAddMoney::Matches(const std::string& moneyName) const {
  const bool listed =
      std::find(moneyNames.begin(), moneyNames.end(), moneyName) != moneyNames.end();
  // With exclude on and only "Coin" listed, Coin gives true != true, so no play, while Gem gives
  // false != true and plays.
  return listed != exclude;
}

void PlayFeedbackOnAddMoney::Awake() {
  moneyAdd_ = engine::Subscription(MoneyManager::onMoneyAdd, [this](const std::string& name, int) {
    if (!Matches(name)) return;
    if (packages::feedback::FeedbackSequence* sequence = feedbacks.Get()) sequence->PlayFeedbacks();
  });
}

void PlayFeedbackOnAddMoney::OnDestroy() { moneyAdd_.Reset(); }

}  // namespace VodUduzi
