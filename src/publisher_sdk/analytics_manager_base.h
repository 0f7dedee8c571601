#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "publisher_sdk/event_property.h"

namespace BriskInternal {

/// The base of an analytics service adapter. Overrides call the base first,
/// so its log line is always written.
class AnalyticsManagerBase : public engine::Behaviour {
 public:
  /// The base counts as ready.
  virtual bool IsInitialized() const { return true; }
  virtual void InitializeAnalyticsManager();
  virtual void UpdatePrivacySettings();
  virtual void SendEvent(const std::string& eventName,
                         const std::vector<Brisk::EventProperty>& eventProperties, int64_t eventId);
  virtual void NotifyGameStart(int level);
  virtual void NotifyGameEnd(int score, bool success, int level, float gameDurationInSeconds,
                             int gamesCount);

  /// The adapter's textual form in log lines: "<object name> (<type>)".
  std::string ToString() const;

 protected:
  virtual const char* TypeName() const = 0;
};

}  // namespace BriskInternal
