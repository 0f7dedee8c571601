#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace service_clients {
class Attribution;
}

namespace BriskInternal {

/// The attribution adapter: selected events only, valued with the cohort's
/// variant. Its API key is the build's (STEPDASH_ATTRIBUTION_API_KEY) and is
/// never written to any log.
class TenjinManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "TenjinManager";

  /// The build's key; tests may put another in before the adapter connects.
  static std::string apiKey;
  static inline const std::vector<int> trackGameCompletedEvent{2, 10, 100, 1000};

  service_clients::Attribution* instance = nullptr;
  bool started = false;

  void Connect();
  void SendEvent(const std::string& eventName);
  void NotifyGameEnd(int gamesCount);
  void UpdatePrivacySettings();

  void OnApplicationPause(bool paused) override;
};

}  // namespace BriskInternal
