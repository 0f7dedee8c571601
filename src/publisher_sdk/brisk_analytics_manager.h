#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "publisher_sdk/analytics_event_buffer.h"
#include "publisher_sdk/analytics_manager_base.h"
#include "publisher_sdk/event_property.h"
#include "publisher_sdk/tenjin_manager.h"

namespace BriskInternal {

/// The single path of every analytics event: consent, the events buffer
/// while the services are not ready, the three standard properties, then
/// attribution (when asked), app events and analytics, in that order.
///
/// The buffer is kept in its own SQLite file (see `AnalyticsEventBuffer`):
/// what was accepted survives a killed game and is replayed, oldest first,
/// after the next start. It holds at most the settings'
/// `eventsBufferCapacity` events; beyond that the oldest is dropped with a
/// warning.
class BriskAnalyticsManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "BriskAnalyticsManager";

  engine::Ref<TenjinManager> tenjinManager;
  std::vector<engine::Ref<AnalyticsManagerBase>> analyticsManagers;
  std::vector<StoredEvent> storedEvents;

  static BriskAnalyticsManager* Instance();

  /// False without adapters; else true when every adapter is ready. Asked afresh each time.
  bool IsInitialized() const;
  /// Creates and starts the adapters, then the replay of the buffer.
  void Initialize();
  void UpdatePrivacySettings();

  void TrackEvent(const std::string& eventName, bool sendToTenjin);
  void TrackEvent(const std::string& eventName, const Brisk::EventProperties& eventProperties);
  void TrackEvent(const std::string& eventName, bool sendToTenjin,
                  const Brisk::EventProperties& eventProperties);
  void TrackGameStart(int level);
  void TrackGameEnd(int score, bool success, int level, float gameDurationInSeconds,
                    int gamesCount);

  /// The replay is waiting for the adapters or has events still to send.
  bool IsReplaying() const { return replaying_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Track(const std::string& eventName, bool sendToTenjin,
             const Brisk::EventProperties& eventProperties, const StoredEvent* replayed);
  void Store(const std::string& eventName, const Brisk::EventProperties& eventProperties);
  void TrackStoredEvents();

  std::unique_ptr<AnalyticsEventBuffer> buffer_;
  bool replaying_ = false;
};

}  // namespace BriskInternal
