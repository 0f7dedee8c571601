#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher_sdk/analytics_event_buffer.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/sdk_fixture.h"

namespace {

using Brisk::BriskSDK;
using Brisk::EventProperty;
using BriskInternal::AnalyticsEventBuffer;
using BriskInternal::BriskAnalyticsManager;
using BriskInternal::StoredEvent;
using engine::LogLevel;
using sdk_testing::SdkTest;
using Names = std::vector<std::string>;

class EventsBufferTest : public SdkTest {
 protected:
  // The services stay unready for the whole test: everything is buffered.
  void HoldTheServices() { Script({{"dependencies", {{"seconds", 1e6}}}}); }
  // A run that ends without a goodbye: the objects go, nothing is flushed.
  void EndTheRun() {
    testing_support::ResetEngine();
    engine::Time::SetClock(&clock);
    Brisk::BriskSDK::ResetForNextRun();
    Brisk::BriskSDK::SetSettings(BriskInternal::BriskSDKSettings());
    service_clients::ServiceScript::Reset();
  }
};

// Accepted events survive the end of a run, typed, and the next run sends
// them once, oldest first, before its own.
TEST_F(EventsBufferTest, EventsWaitingAtTheEndOfARunAreReplayedOnceAtTheNextStart) {
  HoldTheServices();
  StartSdk();
  Step();
  BriskSDK::TrackEvent("first",
                       std::vector<EventProperty>{
                           {"count", int32_t{3}}, {"ratio", 0.25f}, {"big", int64_t{1} << 40}});
  BriskSDK::TrackEvent("second");
  BriskSDK::TrackEvent("third", std::vector<EventProperty>{});
  Step(10);
  ASSERT_TRUE(EventNames("appEvents").empty());
  EndTheRun();

  StartSdk();
  Step();
  BriskSDK::TrackEvent("fourth");
  Step(3);
  const Names expected = {"privacy_settings", "first", "second", "third", "fourth"};
  EXPECT_EQ(EventNames("appEvents"), expected);
  EXPECT_EQ(EventNames("analytics"), expected);
  auto first = Calls("appEvents", "logAppEvent")[1]["properties"];
  EXPECT_EQ(first["count"], 3);
  EXPECT_EQ(first["ratio"], 0.25);
  EXPECT_EQ(first["big"], int64_t{1} << 40);
  // Nothing is left for a third run.
  AnalyticsEventBuffer buffer(AnalyticsEventBuffer::DefaultPath());
  EXPECT_TRUE(buffer.Load().empty());
}

// The replay of an event a service already has (the game died between the
// send and the removal) is recognised by its id and not counted again.
TEST_F(EventsBufferTest, AReplayOfAnEventTheServicesAlreadyHaveIsNotCountedTwice) {
  int64_t id = 0;
  {
    AnalyticsEventBuffer buffer(AnalyticsEventBuffer::DefaultPath());
    id = buffer.NextId();
    ASSERT_TRUE(buffer.Append(StoredEvent{id, "level_up", std::nullopt}));
  }
  // The services got it in the run that died.
  service_clients::ServiceLog::Write("appEvents", "call", "logAppEvent",
                                     {{"name", "level_up"}, {"id", id}});
  service_clients::ServiceLog::Write("analytics", "call", "logEvent",
                                     {{"name", "level_up"}, {"id", id}});
  service_clients::ServiceLog::Open(LogPath());

  StartSdk();
  Step(3);
  EXPECT_EQ(EventNames("appEvents"), (Names{"level_up", "privacy_settings"}));
  EXPECT_EQ(EventNames("analytics"), (Names{"level_up", "privacy_settings"}));
}

TEST_F(EventsBufferTest, AFullBufferDropsItsOldestEventsWithAWarning) {
  BriskInternal::BriskSDKSettings settings;
  settings.eventsBufferCapacity = 3;
  BriskSDK::SetSettings(settings);
  HoldTheServices();
  engine::ScopedLogCapture log;
  StartSdk();
  Step();
  for (const char* name : {"a", "b", "c", "d"}) BriskSDK::TrackEvent(name);
  auto* manager = BriskAnalyticsManager::Instance();
  Names stored;
  for (const StoredEvent& e : manager->storedEvents) stored.push_back(e.name);
  EXPECT_EQ(stored, (Names{"b", "c", "d"}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "the events buffer is full (3)"), 2);
  EXPECT_TRUE(log.Contains("the oldest event, privacy_settings, is dropped"));
  EXPECT_TRUE(log.Contains("the oldest event, a, is dropped"));
  // The file agrees.
  EndTheRun();
  AnalyticsEventBuffer buffer(AnalyticsEventBuffer::DefaultPath());
  Names inFile;
  for (const StoredEvent& e : buffer.Load()) inFile.push_back(e.name);
  EXPECT_EQ(inFile, stored);
}

TEST_F(EventsBufferTest, ADamagedBufferFileIsSetAsideAndAFreshOneStarts) {
  {
    std::ofstream junk(AnalyticsEventBuffer::DefaultPath());
    junk << std::string(4096, 'x');
  }
  engine::ScopedLogCapture log;
  AnalyticsEventBuffer buffer(AnalyticsEventBuffer::DefaultPath());
  EXPECT_TRUE(buffer.IsPersistent());
  EXPECT_EQ(log.Count(LogLevel::Warning, "BriskAnalyticsManager : EventsBuffer : Open : "), 1);
  EXPECT_TRUE(log.Contains("is damaged"));
  EXPECT_TRUE(std::filesystem::exists(AnalyticsEventBuffer::DefaultPath() + ".damaged"));
  const int64_t id = buffer.NextId();
  EXPECT_TRUE(buffer.Append(StoredEvent{id, "kept", std::nullopt}));
  ASSERT_EQ(buffer.Load().size(), 1u);
  EXPECT_NE(buffer.NextId(), id);
}

}  // namespace
