#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/firebase_utility.h"
#include "publisher_sdk/sdk_fixture.h"
#include "publisher_sdk/vela_thread.h"

namespace {

using BriskInternal::FirebaseUtility;
using BriskInternal::VelaThread;
using sdk_testing::SdkTest;

class DispatcherTest : public SdkTest {};

TEST_F(DispatcherTest, WorkQueuedFromWorkersRunsOnTheNextFrameUpdateInQueuingOrder) {
  VelaThread::initVelaThread();
  Step();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> ran;
  bool allOnMain = true;
  std::mutex queueing;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < 25; ++i) {
        // The lock only fixes the order the test expects; the dispatcher needs none.
        std::lock_guard lock(queueing);
        const int n = w * 25 + i;
        VelaThread::executeInUpdate([&, n] {
          ran.push_back(n);
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          // Queued while the others run: waits for the next frame.
          if (n == 0) VelaThread::executeInUpdate([&] { ran.push_back(-1); });
        });
      }
    });
  }
  for (auto& t : workers) t.join();
  EXPECT_TRUE(ran.empty());
  Step();
  ASSERT_EQ(ran.size(), 100u);
  EXPECT_TRUE(allOnMain);
  Step();
  ASSERT_EQ(ran.size(), 101u);
  EXPECT_EQ(ran.back(), -1);
  // Each worker's own actions keep their order.
  for (int w = 0; w < 4; ++w) {
    int last = -1;
    for (int n : ran) {
      if (n / 25 != w || n < 0) continue;
      EXPECT_GT(n, last);
      last = n;
    }
  }
}

// The dispatcher starts with the SDK's root, not with the services: while
// the privacy welcome screen waits for the player, work handed from a
// worker still runs on the next frame.
TEST_F(DispatcherTest, HandedWorkRunsWhileThePrivacyQuestionWaits) {
  BriskInternal::BriskSDKSettings settings;
  settings.disablePrivacyManagement = false;
  Brisk::BriskSDK::SetSettings(settings);
  StartSdk();
  Step(3);
  ASSERT_FALSE(BriskInternal::BriskPrivacyManager::Instance()->IsInitializationOver());
  std::atomic<int> ran{0};
  std::thread worker([&] { VelaThread::executeInUpdate([&] { ++ran; }); });
  worker.join();
  Step();
  EXPECT_EQ(ran.load(), 1);
  EXPECT_FALSE(BriskInternal::BriskPrivacyManager::Instance()->IsInitializationOver());
}

TEST_F(DispatcherTest, ANullActionIsRefusedWithAnError) {
  VelaThread::initVelaThread();
  engine::ScopedLogCapture log;
  VelaThread::executeInUpdate(nullptr);
  Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "action"), 1);
}

// The dependency check answers on the services' thread while the main
// thread keeps adding handlers: every handler hears once, on the main
// thread. (The thread-sanitizer build of these tests watches for races.)
TEST_F(DispatcherTest, TheDependencyCheckAnswerIsHandedToTheMainThread) {
  Script({{"deliverOn", "worker"},
          {"dependencies", {{"seconds", 0.1}}},
          {"remoteConfig", {{"seconds", 0.1}}}});
  StartSdk();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  std::vector<int> heard;
  int added = 0;
  for (int frame = 0;
       frame < 400 && !(BriskInternal::BriskABTestManager::IsCohortSet() && added > 20); ++frame) {
    FirebaseUtility::InitialiseFirebase([&, n = added](bool success) {
      if (std::this_thread::get_id() != mainThread) ++offMain;
      if (success) heard.push_back(n);
    });
    ++added;
    Step();
    // The worker answers in its own time; give it some.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(BriskInternal::BriskABTestManager::IsCohortSet());
  EXPECT_EQ(offMain.load(), 0);
  ASSERT_EQ(static_cast<int>(heard.size()), added);
  for (int i = 0; i < added; ++i) EXPECT_EQ(heard[static_cast<size_t>(i)], i);
  // And the adapters became ready on the way.
  EXPECT_TRUE(BriskInternal::BriskAnalyticsManager::Instance()->IsInitialized());
}

}  // namespace
