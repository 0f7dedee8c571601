#pragma once

#include "publisher_sdk/analytics_manager_base.h"

namespace BriskInternal {

/// The app-events adapter. An initialisation that fails leaves it counting
/// as ready, dropping its own events with one warning, so the other
/// services still get theirs and the events buffer does not grow for ever.
class FacebookSDKManager : public AnalyticsManagerBase {
 public:
  static constexpr const char* kTypeName = "FacebookSDKManager";

  bool initialized = false;
  /// The service said no; its events are dropped.
  bool initializationFailed = false;

  bool IsInitialized() const override { return initialized || initializationFailed; }
  void InitializeAnalyticsManager() override;
  void UpdatePrivacySettings() override;
  void SendEvent(const std::string& eventName,
                 const std::vector<Brisk::EventProperty>& eventProperties,
                 int64_t eventId) override;
  void NotifyGameEnd(int score, bool success, int level, float gameDurationInSeconds,
                     int gamesCount) override;

 protected:
  const char* TypeName() const override { return kTypeName; }

 private:
  void InitCallback();
  void Activate(const char* logPrefix);
  bool droppedWarningGiven_ = false;
};

}  // namespace BriskInternal
