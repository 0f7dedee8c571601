#pragma once

#include "publisher_sdk/analytics_manager_base.h"

namespace BriskInternal {

/// The analytics-service adapter. Ready once the shared start-up has failed
/// (it then drops its events with a warning each), or once it has
/// succeeded and the adapter has finished its own set-up on the main thread.
class FirebaseAnalyticsManager : public AnalyticsManagerBase {
 public:
  static constexpr const char* kTypeName = "FirebaseAnalyticsManager";

  bool doDelayedTaskAfterFirebaseInitialisationNextFrame = false;
  bool initialised = false;

  bool IsInitialized() const override;
  void InitializeAnalyticsManager() override;
  void UpdatePrivacySettings() override;
  void SendEvent(const std::string& eventName,
                 const std::vector<Brisk::EventProperty>& eventProperties,
                 int64_t eventId) override;

  void Update() override;

 protected:
  const char* TypeName() const override { return kTypeName; }

 private:
  void OnInitialisationComplete(bool success);
  void ApplyPrivacySettings();
  // The privacy update waits for the start-up, one frame at a time.
  bool privacyUpdatePending_ = false;
};

}  // namespace BriskInternal
