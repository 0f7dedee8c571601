/*
 * Takes the game's analytics events and passes them on to the Facebook and Firebase adapters, and
 * to Tenjin when asked. The public TrackEvent overloads and the game start and end calls end in
 * Track, which drops an event without consent, stores it while the adapters are not ready or older
 * events still wait, and otherwise adds the standard properties and sends it. Stored events live
 * in storedEvents and, in step with it, in the file behind buffer_. Awake loads that file,
 * Initialize creates the adapters, and Update then sends the backlog as soon as they report ready.
 */
#include "publisher_sdk/brisk_analytics_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/brisk_utility.h"
#include "publisher_sdk/facebook_sdk_manager.h"
#include "publisher_sdk/firebase_analytics_manager.h"
#include "service_clients/network.h"

namespace BriskInternal {
namespace {

using Slot = engine::Singleton<BriskAnalyticsManager>;

const char* ReachabilityName() {
  switch (service_clients::Network::CurrentReachability()) {
    case service_clients::Reachability::None:
      return "NotReachable";
    case service_clients::Reachability::Cellular:
      return "ReachableViaCarrierDataNetwork";
    case service_clients::Reachability::Wifi:
      return "ReachableViaLocalAreaNetwork";
  }
  // Reached only for a value outside the three cases above, which is reported as offline.
  return "NotReachable";
}

std::string Prefix(const std::string& eventName) {
  return "BriskAnalyticsManager : TrackEvent : eventName = " + eventName;
}

}  // namespace

BriskAnalyticsManager* BriskAnalyticsManager::Instance() { return Slot::instance(); }

void BriskAnalyticsManager::Awake() {
  // An instance that does not get the slot stops here with no buffer_, so it neither reads the
  // event file nor writes to it. The checks on buffer_ further down cover this state, in which
  // events are kept in memory only and get the id 0.
  if (!Slot::Claim(this)) return;
  buffer_ = std::make_unique<AnalyticsEventBuffer>(AnalyticsEventBuffer::DefaultPath());
  // What an earlier run accepted and could not send goes first.
  storedEvents = buffer_->Load();
  if (!storedEvents.empty()) {
    BriskSDKLog::Log("BriskAnalyticsManager : Awake : " + std::to_string(storedEvents.size()) +
                     " events waiting from an earlier run");
  }
}

void BriskAnalyticsManager::OnDestroy() {
  Slot::Release(this);
  buffer_.reset();
}

// Tenjin is not in the list, so its state does not hold events back. An empty list gives false,
// which is why events tracked before Initialize are stored.
bool BriskAnalyticsManager::IsInitialized() const {
  if (analyticsManagers.empty()) return false;
  for (const auto& adapter : analyticsManagers) {
    const AnalyticsManagerBase* a = adapter.Get();
    // An adapter whose object is gone is passed over, so it cannot block the others.
    if (a && !a->IsInitialized()) return false;
  }
  return true;
}

void BriskAnalyticsManager::Initialize() {
  // The filled list marks that this has already run; a second call would create every adapter
  // twice and send each event in duplicate.
  if (!analyticsManagers.empty()) return;
  engine::Transform* root = transform();
  tenjinManager = BriskUtility::CreateSubManager<TenjinManager>(root);
  // The order of insertion is the order in which Track and the game notifications reach the
  // adapters.
  analyticsManagers.emplace_back(BriskUtility::CreateSubManager<FacebookSDKManager>(root));
  analyticsManagers.emplace_back(BriskUtility::CreateSubManager<FirebaseAnalyticsManager>(root));
  for (const auto& adapter : analyticsManagers) {
    if (AnalyticsManagerBase* a = adapter.Get()) a->InitializeAnalyticsManager();
  }
  if (TenjinManager* tenjin = tenjinManager.Get()) {
    tenjin->Connect();
    tenjin->started = true;
  }
  // Set even when nothing is stored: the first Update that finds the adapters ready then clears it
  // again.
  replaying_ = true;
}

// Before Initialize there are no adapters and no Tenjin manager, so a call then does nothing.
void BriskAnalyticsManager::UpdatePrivacySettings() {
  for (const auto& adapter : analyticsManagers) {
    if (AnalyticsManagerBase* a = adapter.Get()) a->UpdatePrivacySettings();
  }
  if (TenjinManager* tenjin = tenjinManager.Get()) tenjin->UpdatePrivacySettings();
}

void BriskAnalyticsManager::TrackEvent(const std::string& eventName, bool sendToTenjin) {
  TrackEvent(eventName, sendToTenjin, std::nullopt);
}

void BriskAnalyticsManager::TrackEvent(const std::string& eventName,
                                       const Brisk::EventProperties& eventProperties) {
  TrackEvent(eventName, false, eventProperties);
}

void BriskAnalyticsManager::TrackEvent(const std::string& eventName, bool sendToTenjin,
                                       const Brisk::EventProperties& eventProperties) {
  Track(eventName, sendToTenjin, eventProperties, nullptr);
}

void BriskAnalyticsManager::Track(const std::string& eventName, bool sendToTenjin,
                                  const Brisk::EventProperties& eventProperties,
                                  const StoredEvent* replayed) {
  // Consent is checked before the buffer, so a refused event is not stored for later either.
  // Replayed events pass here too: one stored under a consent that has since been withdrawn is not
  // sent, and TrackStoredEvents then removes it from the file.
  if (!BriskPrivacyManager::IsAllowedToTrackData()) {
    BriskSDKLog::Log(Prefix(eventName) + " can't be send because of privacy settings");
    return;
  }
  // While a replay is under way, newer events queue behind the older ones.
  if (!IsInitialized() || (!replayed && !storedEvents.empty())) {
    BriskSDKLog::Log(Prefix(eventName) + " has been stored in events buffer");
    // Only the caller's own properties are stored. The standard ones are added on sending, so a
    // replayed event reports the SDK version, connection and cohort of the moment it is replayed.
    Store(eventName, eventProperties);
    return;
  }
  // A replayed event keeps the id it got in Store, and a new one takes the next id.
  const int64_t eventId = replayed ? replayed->id : (buffer_ ? buffer_->NextId() : 0);
  std::vector<Brisk::EventProperty> enriched;
  // Room for the three standard properties plus the caller's own, if there are any.
  enriched.reserve(3 + (eventProperties ? eventProperties->size() : 0));
  enriched.emplace_back("briskSDK_version", std::string(Brisk::BriskSDK::version));
  enriched.emplace_back("internetReachability", ReachabilityName());
  enriched.emplace_back(BriskABTestManager::CohortVariantID_ParameterName,
                        BriskABTestManager::CohortVariantID());
  if (eventProperties)
    enriched.insert(enriched.end(), eventProperties->begin(), eventProperties->end());
  BriskSDKLog::Log(Brisk::EventProperty::AddToString(Prefix(eventName), enriched) +
                   " | sendToTenjin = " + BoolText(sendToTenjin));
  if (sendToTenjin) {
    if (TenjinManager* tenjin = tenjinManager.Get()) tenjin->SendEvent(eventName);
  }
  for (const auto& adapter : analyticsManagers) {
    if (AnalyticsManagerBase* a = adapter.Get()) a->SendEvent(eventName, enriched, eventId);
  }
}

void BriskAnalyticsManager::Store(const std::string& eventName,
                                  const Brisk::EventProperties& eventProperties) {
  const int capacity = Brisk::BriskSDK::Settings().eventsBufferCapacity;
  // A loop rather than a single check, because the events loaded in Awake may outnumber the
  // capacity. With a capacity of 100 and 103 events waiting, four are dropped, and the new one
  // brings the count back to 100.
  while (static_cast<int>(storedEvents.size()) >= capacity) {
    const StoredEvent& oldest = storedEvents.front();
    BriskSDKLog::LogWarning("BriskAnalyticsManager : TrackEvent : the events buffer is full (" +
                            std::to_string(capacity) + "); the oldest event, " + oldest.name +
                            ", is dropped");
    // The reference points into storedEvents, so its name and id must be used before the erase
    // below invalidates it.
    if (buffer_) buffer_->Remove(oldest.id);
    storedEvents.erase(storedEvents.begin());
  }
  StoredEvent event;
  event.id = buffer_ ? buffer_->NextId() : 0;
  event.name = eventName;
  event.properties = eventProperties;
  // Written to the file before the move below empties the event.
  if (buffer_) buffer_->Append(event);
  storedEvents.push_back(std::move(event));
}

// Readiness is polled every frame, since the adapters may become ready long after Initialize.
void BriskAnalyticsManager::Update() {
  if (replaying_ && IsInitialized()) TrackStoredEvents();
}

void BriskAnalyticsManager::TrackStoredEvents() {
  // Each event leaves the file only once it is sent: a kill in the middle
  // replays the rest next time, and the services know the one in flight by its id.
  while (!storedEvents.empty()) {
    // Moved out before the erase, so the pointer given to Track stays valid whatever happens to
    // the list. The whole backlog goes out within one Update, including events added to the list
    // meanwhile.
    StoredEvent event = std::move(storedEvents.front());
    storedEvents.erase(storedEvents.begin());
    BriskSDKLog::Log("BriskAnalyticsManager : TrackStoredEvents : " + event.name);
    Track(event.name, false, event.properties, &event);
    if (buffer_) buffer_->Remove(event.id);
  }
  replaying_ = false;
}

void BriskAnalyticsManager::TrackGameStart(int level) {
  // Checked here as well as in Track, because the adapters' NotifyGameStart calls below do not
  // pass through Track.
  if (!BriskPrivacyManager::IsAllowedToTrackData()) {
    BriskSDKLog::Log(
        "BriskAnalyticsManager : TrackEvent : eventName = game_start can't be send because of "
        "privacy settings");
    return;
  }
  BriskSDKLog::Log("BriskAnalyticsManager : TrackGameStart : level = " + std::to_string(level));
  // These direct calls are not buffered: before Initialize the list is empty and nobody is
  // notified, while the events below are stored and sent later.
  for (const auto& adapter : analyticsManagers) {
    if (AnalyticsManagerBase* a = adapter.Get()) a->NotifyGameStart(level);
  }
  TrackEvent("game_start", std::vector<Brisk::EventProperty>{{"level", std::to_string(level)}});
  // A negative level means no level event. Level 3 sends game_start and game_start_level_3, level
  // -1 only game_start.
  if (level >= 0) TrackEvent("game_start_level_" + std::to_string(level), std::nullopt);
}

void BriskAnalyticsManager::TrackGameEnd(int score, bool success, int level,
                                         float gameDurationInSeconds, int gamesCount) {
  // As in TrackGameStart, the direct notifications below need their own consent check.
  if (!BriskPrivacyManager::IsAllowedToTrackData()) {
    BriskSDKLog::Log(
        "BriskAnalyticsManager : TrackEvent : eventName = game_end can't be send because of "
        "privacy settings");
    return;
  }
  BriskSDKLog::Log("BriskAnalyticsManager : TrackGameCompleted : score = " + std::to_string(score) +
                   " | success = " + BoolText(success) + " | level = " + std::to_string(level) +
                   " | gameDurationInSeconds " + FloatText(gameDurationInSeconds) +
                   " | gamesCount = " + std::to_string(gamesCount));
  if (TenjinManager* tenjin = tenjinManager.Get()) tenjin->NotifyGameEnd(gamesCount);
  for (const auto& adapter : analyticsManagers) {
    if (AnalyticsManagerBase* a = adapter.Get())
      a->NotifyGameEnd(score, success, level, gameDurationInSeconds, gamesCount);
  }
  TrackEvent("game_end",
             std::vector<Brisk::EventProperty>{{"score", int32_t{score}},
                                               {"success", success},
                                               {"level", int32_t{level}},
                                               {"gameDurationInSeconds", gameDurationInSeconds}});
  TrackEvent(success ? "game_end_success" : "game_end_fail", std::nullopt);
  // Winning level 3 sends game_end, game_end_success, game_end_level_3 and
  // game_end_success_level_3. With a negative level only the first two go out.
  if (level >= 0) {
    const std::string suffix = "level_" + std::to_string(level);
    TrackEvent("game_end_" + suffix, std::nullopt);
    TrackEvent(std::string(success ? "game_end_success_" : "game_end_fail_") + suffix,
               std::nullopt);
  }
}

}  // namespace BriskInternal
