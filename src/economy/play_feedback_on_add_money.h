#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace packages::feedback {
class FeedbackSequence;
}

namespace VodUduzi {

/// Plays a feedback sequence on gains of chosen wallets: with `exclude`
/// (the default) for every wallet not listed, without it only for the
/// listed ones.
class PlayFeedbackOnAddMoney : public engine::Behaviour {
 public:
  /// The sequence to play.
  engine::Ref<packages::feedback::FeedbackSequence> feedbacks;
  std::vector<std::string> moneyNames;
  bool exclude = true;

  /// Whether a gain in that wallet plays the sequence.
  bool Matches(const std::string& moneyName) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription moneyAdd_;
};

}  // namespace VodUduzi
