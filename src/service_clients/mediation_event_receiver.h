#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/behaviour.h"

namespace service_clients {

/// What the mediation client reports, one handler per event.
struct MediationHandlers {
  using Plain = std::function<void()>;
  using Text = std::function<void(const std::string&)>;

  Plain bannerLoaded;
  Text bannerLoadFailed;
  Plain bannerClicked;
  Plain bannerScreenPresented;
  Plain bannerScreenDismissed;
  Plain bannerLeftApplication;
  Plain interstitialReady;
  Text interstitialLoadFailed;
  Plain interstitialShowSucceeded;
  Text interstitialShowFailed;
  Plain interstitialClicked;
  Plain interstitialOpened;
  Plain interstitialClosed;
  Plain rewardedVideoOpened;
  Plain rewardedVideoClosed;
  std::function<void(bool)> rewardedVideoAvailabilityChanged;
  Plain rewardedVideoStarted;
  Plain rewardedVideoEnded;
  /// With the placement's name.
  Text rewardedVideoRewarded;
  Text rewardedVideoShowFailed;
};

/// The mediation client's event receiver, a component of the client's own
/// package: whoever uses the client puts one in the scene and sets its
/// handlers. The client calls them on the thread the services script names,
/// so they are kept under a lock; a handler must hand its work to the main
/// thread itself.
class MediationEventReceiver : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "MediationEventReceiver";

  /// The part the client keeps: it may outlive the component by a delivery
  /// already on its way.
  class Shared {
   public:
    void Edit(const std::function<void(MediationHandlers&)>& edit);
    MediationHandlers Copy() const;

   private:
    mutable std::mutex mutex_;
    MediationHandlers handlers_;
  };

  /// Changes the handlers (main thread).
  void Subscribe(const std::function<void(MediationHandlers&)>& edit) { shared_->Edit(edit); }
  MediationHandlers Handlers() const { return shared_->Copy(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace service_clients
