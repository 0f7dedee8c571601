/*
 * Passes game events and the player's privacy choices to the analytics service once the start-up
 * shared through FirebaseUtility has succeeded. The start-up's answer just raises a flag; the next
 * Update sends the privacy settings and the cohort's variant ID, and then sets `initialised`,
 * which SendEvent tests. Events sent before that are dropped with a warning, not queued. Privacy
 * changes made too early are kept as pending and sent from Update.
 */
#include "publisher_sdk/firebase_analytics_manager.h"

#include "engine/core/object.h"
#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/firebase_utility.h"
#include "service_clients/analytics.h"

namespace BriskInternal {

using service_clients::Analytics;

// After a successful start-up but before the next Update this is still false: (true && !true) ||
// false. It turns true when Update sets `initialised`.
bool FirebaseAnalyticsManager::IsInitialized() const {
  return (FirebaseUtility::initialised && !FirebaseUtility::initialisationSuccess) || initialised;
}

void FirebaseAnalyticsManager::InitializeAnalyticsManager() {
  AnalyticsManagerBase::InitializeAnalyticsManager();
  BriskSDKLog::Log("FirebaseAnalyticsManager : Start");
  // The answer may come after this component is gone, so the callback holds a handle and does
  // nothing when Get() gives null. If the start-up is already over, the callback runs inside this
  // call.
  engine::Ref<FirebaseAnalyticsManager> self(this);
  // FirebaseUtility calls back on the main thread.
  FirebaseUtility::InitialiseFirebase([self](bool success) {
    if (FirebaseAnalyticsManager* manager = self.Get()) manager->OnInitialisationComplete(success);
  });
}

void FirebaseAnalyticsManager::OnInitialisationComplete(bool success) {
  BriskSDKLog::Log(std::string("FirebaseAnalyticsManager : OnInitialisationComplete : success = ") +
                   BoolText(success));
  if (success) doDelayedTaskAfterFirebaseInitialisationNextFrame = true;
}

void FirebaseAnalyticsManager::Update() {
  if (doDelayedTaskAfterFirebaseInitialisationNextFrame) {
    doDelayedTaskAfterFirebaseInitialisationNextFrame = false;
    // Consent reaches the service before `initialised` lets the first event through. The start-up
    // is over by now, so the settings are applied here and not left pending.
    UpdatePrivacySettings();
    BriskSDKLog::Log("FirebaseAnalyticsManager : DelayedTaskAfterFirebaseInitialisationComplete");
    Analytics::SetUserProperty(BriskABTestManager::CohortVariantID_ParameterName,
                               std::to_string(BriskABTestManager::CohortVariantID()));
    initialised = true;
  }
  // Several changes made during the start-up end in one send, because ApplyPrivacySettings reads
  // the choices current at that moment.
  if (privacyUpdatePending_ && FirebaseUtility::IsInitialized()) {
    privacyUpdatePending_ = false;
    ApplyPrivacySettings();
  }
}

void FirebaseAnalyticsManager::UpdatePrivacySettings() {
  AnalyticsManagerBase::UpdatePrivacySettings();
  if (FirebaseUtility::IsInitialized()) {
    ApplyPrivacySettings();
  } else {
    privacyUpdatePending_ = true;
  }
}

void FirebaseAnalyticsManager::ApplyPrivacySettings() {
  const bool track = BriskPrivacyManager::IsAllowedToTrackData();
  BriskSDKLog::Log(
      std::string(
          "FirebaseAnalyticsManager : UpdatePrivacySettings : Analytics collection enabled : ") +
      BoolText(track));
  // Set before collection is switched, so the personalisation choice is already known when
  // collection comes on.
  Analytics::SetUserProperty(Analytics::kUserPropertyAllowAdPersonalizationSignals,
                             BoolText(BriskPrivacyManager::IsAllowedToPersonalizedAds()));
  Analytics::SetAnalyticsCollectionEnabled(track);
}

void FirebaseAnalyticsManager::SendEvent(const std::string& eventName,
                                         const std::vector<Brisk::EventProperty>& eventProperties,
                                         int64_t eventId) {
  AnalyticsManagerBase::SendEvent(eventName, {}, eventId);
  BriskSDKLog::Log(Brisk::EventProperty::AddToString(
      "FirebaseAnalyticsManager : SendEvent : eventName = " + eventName, eventProperties));
  // Tests the member and not IsInitialized(), which is also true after a failed start-up.
  if (!initialised) {
    BriskSDKLog::LogWarning("FirebaseAnalyticsManager : SendEvent : eventName = " + eventName +
                            " failed because firebase isn't intialised yet.");
    return;
  }
  if (eventProperties.empty()) {
    Analytics::LogEvent(eventName, eventId);
    return;
  }
  // The service gets each property as the text ValueText() gives, whatever kind of value it holds.
  Analytics::Parameters parameters;
  for (const Brisk::EventProperty& p : eventProperties)
    parameters.emplace_back(p.name, p.ValueText());
  Analytics::LogEvent(eventName, parameters, eventId);
}

}  // namespace BriskInternal
