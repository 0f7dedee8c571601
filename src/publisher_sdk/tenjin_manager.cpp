/*
 * Forwards selected game events to the attribution service. Connect fetches the service instance;
 * until it has run, SendEvent and UpdatePrivacySettings return without reaching the service.
 * NotifyGameEnd turns a game count into an event just at the listed milestones, and SendEvent adds
 * the cohort's variant ID as the value.
 */
#include "publisher_sdk/tenjin_manager.h"

#include <algorithm>

#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "service_clients/attribution.h"

#ifndef STEPDASH_ATTRIBUTION_API_KEY
#define STEPDASH_ATTRIBUTION_API_KEY ""
#endif

namespace BriskInternal {

std::string TenjinManager::apiKey = STEPDASH_ATTRIBUTION_API_KEY;

void TenjinManager::Connect() {
  BriskSDKLog::Log("TenjinManager : Connect");
  if (apiKey.empty()) {
    // Development builds have none; a shipped build sets it (STEPDASH_ATTRIBUTION_API_KEY).
    BriskSDKLog::Log(
        "TenjinManager : Connect : this build has no attribution API key; the service will not "
        "credit "
        "its events");
  }
  instance = service_clients::Attribution::GetInstance(apiKey);
  // The privacy choice is applied before connecting, so the service has been opted in or out by
  // the time its own Connect runs. This needs the instance, hence the order of the three lines.
  UpdatePrivacySettings();
  instance->Connect();
}

void TenjinManager::SendEvent(const std::string& eventName) {
  BriskSDKLog::Log("TenjinManager : SendEvent : eventName = " + eventName);
  if (!instance) return;
  instance->SendEvent(eventName, std::to_string(BriskABTestManager::CohortVariantID()));
}

void TenjinManager::NotifyGameEnd(int gamesCount) {
  BriskSDKLog::Log("TenjinManager : NotifyGameEnd : gamesCount = " + std::to_string(gamesCount));
  const auto& milestones = trackGameCompletedEvent;
  // The count has to equal a milestone: 10 sends "10_games_completed", 11 sends nothing, and a
  // count that jumps from 9 to 11 skips the event.
  if (std::find(milestones.begin(), milestones.end(), gamesCount) != milestones.end()) {
    SendEvent(std::to_string(gamesCount) + "_games_completed");
  }
}

void TenjinManager::UpdatePrivacySettings() {
  if (!instance) return;
  if (BriskPrivacyManager::IsAllowedToTrackData()) {
    instance->OptIn();
    BriskSDKLog::Log("TenjinManager : UpdatePrivacySettings : optIn");
  } else {
    instance->OptOut();
    BriskSDKLog::Log("TenjinManager : UpdatePrivacySettings : optOut");
  }
}

void TenjinManager::OnApplicationPause(bool paused) {
  // Back in the foreground: the service wants to hear from us again.
  if (!paused && started) Connect();
}

}  // namespace BriskInternal
