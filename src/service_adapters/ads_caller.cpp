/*
 * Keeps the listeners of rewarded answers and gives callers their common request steps. A request
 * stores its listener and then runs the overload without arguments, which a concrete caller
 * overrides to reach its service. The answer returns through the Notify methods, which log it and
 * pass it to what was stored.
 */
#include "service_adapters/ads_caller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace Stepdash {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void RewardedListeners::Add(RewardedListener listener) {
  // Listeners whose owners are gone leave at the next ask.
  std::erase_if(listeners_, [&listener](const RewardedListener& l) {
    // With owners A and B listed, adding A again leaves B, A. Listeners without an owner match
    // nothing, so adding one twice keeps both.
    return !l.Alive() || (listener.owned && l.owned && l.owner == listener.owner);
  });
  listeners_.push_back(std::move(listener));
}

void RewardedListeners::Remove(engine::Object* owner) {
  const engine::Ref<engine::Object> gone(owner);
  std::erase_if(listeners_,
                [&gone](const RewardedListener& l) { return l.owned && l.owner == gone; });
}

void RewardedListeners::Invoke(bool value) const {
  // One added during the walk first hears the next answer; one removed during it is still called
  // this time if its owner lives.
  const std::vector<RewardedListener> listeners = listeners_;
  for (const RewardedListener& listener : listeners) listener(value);
}

void AdsCaller::NotifyRewardedCanBeCalled(bool canBeCalled) {
  engine::Log::Info(std::string("AdsCaller : NotifyRewardedCanBeCalled : ") +
                    BoolText(canBeCalled));
  onRewardedCanBeCalled.Invoke(canBeCalled);
}

void AdsCaller::NotifyRewardAdEnd(bool success) {
  engine::Log::Info(std::string("AdsCaller : NotifyRewardAdEnd : ") + BoolText(success));
  onRewardedAdEnd(success);
}

void AdsCaller::NotifyRewardedOpportunity(RewardedListener listener) {
  onRewardedCanBeCalled.Add(std::move(listener));
  NotifyRewardedOpportunity();
}

void AdsCaller::ShowRewardedAd(RewardedListener listener) {
  onRewardedAdEnd = std::move(listener);
  ShowRewardedAd();
}

void AdsCaller::NotifyFullScreenAd(bool showing) {
  engine::Log::Info(std::string("AdsCaller : NotifyFullScreenAd : ") + BoolText(showing));
  if (onFullScreenAd) onFullScreenAd(showing);
}

}  // namespace Stepdash
