#pragma once

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

/// One who asked whether a rewarded video can be offered, or who waits for
/// the end of one. Two listeners with the same owner are the same listener,
/// so a component that asks again replaces its earlier ask instead of
/// hearing every answer twice. The owner is held by handle: once it is
/// destroyed (a scene reload takes the continue offer with it) its listener
/// is never called again. A listener without owner stands alone.
struct RewardedListener {
  RewardedListener() = default;
  RewardedListener(engine::Object* owner, std::function<void(bool)> call)
      : owner(owner), owned(owner != nullptr), call(std::move(call)) {}
  explicit RewardedListener(std::function<void(bool)> call) : call(std::move(call)) {}

  /// False when its owner is gone.
  bool Alive() const { return !owned || owner.Get() != nullptr; }
  /// Calls it, unless its owner is gone.
  void operator()(bool value) const {
    if (call && Alive()) call(value);
  }
  explicit operator bool() const { return call != nullptr; }

  engine::Ref<engine::Object> owner;
  bool owned = false;
  std::function<void(bool)> call;
};

/// The listeners of rewarded answers. A listener stays until its owner
/// goes or removes it: every later answer, whoever asked, reaches all of them.
class RewardedListeners {
 public:
  /// Replaces the listener of the same owner, if any.
  void Add(RewardedListener listener);
  void Remove(engine::Object* owner);
  /// Walks a copy, so a listener may ask again from inside its answer.
  void Invoke(bool value) const;
  bool Empty() const { return listeners_.empty(); }

 private:
  std::vector<RewardedListener> listeners_;
};

/// The base of an ad caller: what the game's ads layer needs of an ad
/// service. The base answers "available" and does nothing else.
class AdsCaller : public engine::Behaviour {
 public:
  RewardedListeners onRewardedCanBeCalled;
  RewardedListener onRewardedAdEnd;
  /// Set by the call manager that selected this caller: told true when a
  /// full-screen ad covers the game and false when it is gone.
  std::function<void(bool)> onFullScreenAd;

  virtual bool BannerAvailable() { return true; }
  virtual bool InterstitialAvailable() { return true; }
  virtual bool RewardedAdAvailable() { return true; }
  virtual void ShowInterstitial() {}
  virtual void ShowBanner(bool /*visible*/) {}
  virtual void DestroyBanner() {}
  virtual void DestroyInterstitial() {}
  virtual void ShowRewardedAd() {}
  virtual void NotifyRewardedOpportunity() {}
  /// Logs the answer and hands it to every rewarded listener.
  virtual void NotifyRewardedCanBeCalled(bool canBeCalled);
  /// Logs the end and hands it to the requester of the video.
  virtual void NotifyRewardAdEnd(bool success);
  virtual void Initialize() {}
  virtual void Terminate() {}

  /// Adds `listener` (replacing the one of the same owner), then asks the service.
  void NotifyRewardedOpportunity(RewardedListener listener);
  /// Keeps `listener` for the end of the video, then asks the service to show it.
  void ShowRewardedAd(RewardedListener listener);
  /// Hands the full-screen ad's state to whoever selected this caller.
  void NotifyFullScreenAd(bool showing);
};

}  // namespace Stepdash
