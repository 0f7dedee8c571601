/*
 * Writes the log line of each base operation of an analytics adapter and does no network work
 * itself. Each line carries ToString, so the output of several adapters can be told apart.
 */
#include "publisher_sdk/analytics_manager_base.h"

#include "engine/core/game_object.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

// Call it only while the adapter is attached to a game object, whose name it reads. The type part
// comes from the concrete adapter's TypeName, so the base needs no name of its own.
std::string AnalyticsManagerBase::ToString() const {
  return gameObject()->name() + " (" + TypeName() + ")";
}

void AnalyticsManagerBase::InitializeAnalyticsManager() {
  BriskSDKLog::Log("AnalyticsManagerBase : InitializeAnalyticsManager : " + ToString());
}

void AnalyticsManagerBase::UpdatePrivacySettings() {
  BriskSDKLog::Log("AnalyticsManagerBase : UpdatePrivacySettings : " + ToString());
}

// The event id is accepted but left out of the log line; it is there for overrides that pass it on
// to their service.
void AnalyticsManagerBase::SendEvent(const std::string& eventName,
                                     const std::vector<Brisk::EventProperty>& eventProperties,
                                     int64_t /*eventId*/) {
  // AddToString takes the finished prefix and the property list together, so the whole event is
  // logged as one line.
  BriskSDKLog::Log(Brisk::EventProperty::AddToString(
      "AnalyticsManagerBase : this = " + ToString() + " : SendEvent : eventName = " + eventName,
      eventProperties));
}

void AnalyticsManagerBase::NotifyGameStart(int level) {
  BriskSDKLog::Log("AnalyticsManagerBase : this = " + ToString() +
                   " : GameStart : level = " + std::to_string(level));
}

void AnalyticsManagerBase::NotifyGameEnd(int score, bool success, int level,
                                         float gameDurationInSeconds, int gamesCount) {
  BriskSDKLog::Log("AnalyticsManagerBase : this = " + ToString() +
                   " : GameEnd : score = " + std::to_string(score) +
                   " | success = " + BoolText(success) + " | level = " + std::to_string(level) +
                   " | gameDurationInSeconds " + FloatText(gameDurationInSeconds) +
                   " | gamesCount = " + std::to_string(gamesCount));
}

}  // namespace BriskInternal
