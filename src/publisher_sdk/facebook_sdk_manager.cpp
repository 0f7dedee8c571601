/*
 * Passes the SDK's analytics events on to the app-events library. Initialisation either finds the
 * library ready and activates at once, or starts it and finishes in InitCallback on the main
 * thread. Both routes end in Activate, which sets `initialized`, the flag that SendEvent and
 * NotifyGameEnd check before they send anything.
 */
#include "publisher_sdk/facebook_sdk_manager.h"

#include "engine/core/object.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/vela_thread.h"
#include "service_clients/app_events.h"

namespace BriskInternal {
namespace {

using service_clients::AppEvents;

service_clients::ServiceValue ToServiceValue(const Brisk::EventProperty::Value& value) {
  return std::visit([](const auto& v) -> service_clients::ServiceValue { return v; }, value);
}

}  // namespace

void FacebookSDKManager::InitializeAnalyticsManager() {
  AnalyticsManagerBase::InitializeAnalyticsManager();
  if (AppEvents::IsInitialized()) {
    Activate("FacebookSDKManager : Awake : ActivateApp : AppId = ");
    return;
  }
  BriskSDKLog::Log("FacebookSDKManager : Awake : Init");
  // The answer may come after the manager is destroyed, so the callbacks carry a Ref and look it
  // up only on the main thread.
  engine::Ref<FacebookSDKManager> self(this);
  AppEvents::Init([self] {
    // The library may answer on its own thread; the adapter's state is the main thread's.
    VelaThread::executeInUpdate([self] {
      if (FacebookSDKManager* manager = self.Get()) manager->InitCallback();
    });
  });
}

void FacebookSDKManager::InitCallback() {
  if (!AppEvents::IsInitialized()) {
    BriskSDKLog::Log("Failed to Initialize the Facebook SDK");
    // IsInitialized reports true from here on, while `initialized` stays false and keeps SendEvent
    // from reaching the library.
    initializationFailed = true;
    return;
  }
  Activate("FacebookSDKManager : InitCallback : ActivateApp : AppId = ");
}

void FacebookSDKManager::Activate(const char* logPrefix) {
  BriskSDKLog::Log(logPrefix + AppEvents::AppId());
  // The tracking choice is applied before ActivateApp, so activation already runs under it.
  // `initialized` is set last, once the library is activated.
  UpdatePrivacySettings();
  AppEvents::ActivateApp();
  initialized = true;
}

void FacebookSDKManager::UpdatePrivacySettings() {
  AnalyticsManagerBase::UpdatePrivacySettings();
  const bool allowed = BriskPrivacyManager::IsAllowedToTrackData();
  AppEvents::SetAutoLogAppEventsEnabled(allowed);
  BriskSDKLog::Log(
      std::string("FacebookSDKManager : UpdatePrivacySettings : Auto log app events : ") +
      BoolText(allowed));
}

void FacebookSDKManager::SendEvent(const std::string& eventName,
                                   const std::vector<Brisk::EventProperty>& eventProperties,
                                   int64_t eventId) {
  AnalyticsManagerBase::SendEvent(eventName, {}, eventId);
  BriskSDKLog::Log(Brisk::EventProperty::AddToString(
      "FacebookSDKManager : SendEvent : eventName = " + eventName, eventProperties));
  if (!initialized) {
    // The warning is given once, and only after a failure; while the answer is still pending, the
    // event is left unsent without one.
    if (initializationFailed && !droppedWarningGiven_) {
      droppedWarningGiven_ = true;
      BriskSDKLog::LogWarning(
          "FacebookSDKManager : SendEvent : the app-events service did not initialise; its events "
          "are dropped from now on");
    }
    return;
  }
  service_clients::ServiceParameters parameters;
  for (const Brisk::EventProperty& p : eventProperties)
    parameters.emplace_back(p.name, ToServiceValue(p.value));
  // The second argument is left empty here and in NotifyGameEnd: no value accompanies the event
  // beyond its parameters.
  AppEvents::LogAppEvent(eventName, std::nullopt, parameters, eventId);
}

void FacebookSDKManager::NotifyGameEnd(int score, bool success, int level,
                                       float gameDurationInSeconds, int gamesCount) {
  AnalyticsManagerBase::NotifyGameEnd(score, success, level, gameDurationInSeconds, gamesCount);
  // A negative level sends no level event; level 0 does.
  if (initialized && level >= 0) {
    AppEvents::LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                           {{"fb_level", int32_t{level}}});
  }
}

}  // namespace BriskInternal
