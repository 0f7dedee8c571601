/*
 * Exercises the scripted services that the game talks to. A test parses a script, makes it the
 * current one and calls a service; stepping the fixture's clock together with the engine then
 * brings the answer. Further tests cover how floats are written as text and how the service log
 * moves a full file aside while still remembering the ids in it. Script, services and log are
 * shared by the whole process, so the fixtures reset or close them around each test.
 */
#include "service_clients/service_clients.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "service_clients/app_events.h"
#include "service_clients/core_dependencies.h"
#include "service_clients/mediation.h"
#include "service_clients/remote_config.h"
#include "service_clients/service_log.h"
#include "service_clients/service_runner.h"
#include "service_clients/service_script.h"
#include "support/engine_fixture.h"

namespace {

using service_clients::ServiceScript;

// The first half pins the defaults. The second parses a full script into the same object, so its
// values have to replace what the first parse left there.
TEST(ServiceScript, AnEmptyScriptIsADeviceWhereEverythingSucceedsAtOnce) {
  ServiceScript script;
  std::string error;
  ASSERT_TRUE(ServiceScript::Parse(nlohmann::json::object(), &script, &error)) << error;
  EXPECT_EQ(script.deliverOn, service_clients::Delivery::Main);
  EXPECT_EQ(script.reachability, service_clients::Reachability::Wifi);
  EXPECT_TRUE(script.appEventsInitOk);
  EXPECT_TRUE(script.dependenciesOk);
  EXPECT_EQ(script.fetch, service_clients::FetchOutcome::Ok);
  // Delays are not negative, so a sum of zero means that each of the three is zero.
  EXPECT_EQ(script.dependenciesSeconds + script.appEventsInitSeconds + script.fetchSeconds, 0.0);
  EXPECT_TRUE(script.remoteValues.empty());

  ASSERT_TRUE(ServiceScript::Parse(nlohmann::json::parse(R"({
    "deliverOn": "worker", "reachability": "none",
    "appEvents": {"init": "fail", "seconds": 1.5},
    "dependencies": {"check": "fail", "seconds": 2},
    "remoteConfig": {"values": {"a": 1, "b": "x", "c": true}, "fetch": "timeout", "seconds": 3},
    "mediation": {"interstitial": {"fill": false, "loadSeconds": 2, "seconds": 7,
                                   "closableSeconds": 4},
                  "rewarded": {"expireAfterAnswer": true, "reward": "afterClose",
                               "rewardDelaySeconds": 3},
                  "banner": {"load": "fail", "seconds": 1}}
  })"),
                                   &script, &error))
      << error;
  EXPECT_EQ(script.deliverOn, service_clients::Delivery::Worker);
  EXPECT_EQ(script.reachability, service_clients::Reachability::None);
  EXPECT_FALSE(script.appEventsInitOk);
  EXPECT_EQ(script.appEventsInitSeconds, 1.5);
  EXPECT_FALSE(script.dependenciesOk);
  EXPECT_EQ(script.fetch, service_clients::FetchOutcome::Timeout);
  EXPECT_EQ(script.remoteValues.size(), 3u);
  EXPECT_FALSE(script.mediation.interstitial.fill);
  EXPECT_EQ(script.mediation.interstitial.loadSeconds, 2);
  EXPECT_EQ(script.mediation.interstitial.seconds, 7);
  // The parsed layout differs from the JSON: "closableSeconds" is written under "interstitial",
  // and "reward" and "rewardDelaySeconds" under "rewarded", yet all three land on `mediation`
  // itself.
  EXPECT_EQ(script.mediation.closableSeconds, 4);
  // The script gives "rewarded" no "fill", so the default of true has to survive its other keys
  // being set.
  EXPECT_TRUE(script.mediation.rewarded.fill);
  EXPECT_TRUE(script.mediation.rewarded.expireAfterAnswer);
  EXPECT_EQ(script.mediation.reward, service_clients::RewardOrder::AfterClose);
  EXPECT_EQ(script.mediation.rewardDelaySeconds, 3);
  EXPECT_FALSE(script.mediation.bannerOk);
}

TEST(ServiceScript, AnUnknownKeyOfAnyLengthIsNamedCutShort) {
  const std::string huge(100000, 'k');
  // The cases put the long key at different depths, and the expected text is the start of the
  // dotted path leading to it.
  const struct {
    nlohmann::json script;
    const char* named;
  } cases[] = {
      {{{huge, 1}}, "kkk...: unknown key"},
      {{{"appEvents", {{huge, 1}}}}, "appEvents.kkk"},
      {{{"remoteConfig", {{"fetch", "ok"}, {huge, true}}}}, "remoteConfig.kkk"},
      {{{"mediation", {{"rewarded", {{"reward", "none"}, {huge, 1}}}}}}, "mediation.rewarded.kkk"},
  };
  for (const auto& c : cases) {
    ServiceScript script;
    std::string error;
    EXPECT_FALSE(ServiceScript::Parse(c.script, &script, &error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error.substr(0, 200);
    EXPECT_NE(error.find("unknown key"), std::string::npos) << error.substr(0, 200);
    // The bound covers path, shortened key and reason together, against a key of 100000
    // characters. The failure text is cut as well, so a broken limit would not flood the output.
    EXPECT_LT(error.size(), 100u) << error.substr(0, 200);
  }
}

TEST(ServiceScript, ABadScriptLeavesTheOneGivenAlone) {
  ServiceScript script;
  // Nine is neither the default nor the 1 in the script below. That 1 is valid by itself, so this
  // shows that nothing is stored when another key of the same script is bad.
  script.fetchSeconds = 9;
  std::string error;
  EXPECT_FALSE(ServiceScript::Parse(
      nlohmann::json::parse(R"({"remoteConfig": {"seconds": 1, "fetch": 3}})"), &script, &error));
  // rfind from position 0 can match only at the start, so the message has to begin with the key's
  // path.
  EXPECT_EQ(error.rfind("remoteConfig.fetch:", 0), 0u) << error;
  EXPECT_EQ(script.fetchSeconds, 9);
  EXPECT_FALSE(ServiceScript::LoadFile("/nonexistent/services.json", &script, &error));
  EXPECT_NE(error.find("/nonexistent/services.json"), std::string::npos);
}

class ServiceRunnerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::SetClock(&clock);
    service_clients::ResetAllServices();
  }
  // The engine was given the address of `clock`, so it is reset here, while the fixture and its
  // clock still exist.
  void TearDown() override {
    testing_support::ResetEngine();
    service_clients::ResetAllServices();
    EngineTest::TearDown();
  }
  void Step(int count) {
    // The clock and the frame move by the same tenth of a second, so Step(9) is 0.9 s by either
    // measure.
    for (int i = 0; i < count; ++i) {
      clock.Advance(0.1);
      engine::Engine::Frame(0.1f);
    }
  }
  engine::ManualClock clock;
};

// Answers come after their delay on the engine's clock, on the thread the
// script names, exactly once.
TEST_F(ServiceRunnerTest, AnswersComeAfterTheirDelayOnTheScriptedThread) {
  for (const char* deliverOn : {"main", "worker"}) {
    SCOPED_TRACE(deliverOn);
    ServiceScript script;
    std::string error;
    ASSERT_TRUE(ServiceScript::Parse(
        {{"deliverOn", deliverOn}, {"dependencies", {{"check", "fail"}, {"seconds", 1.0}}}},
        &script, &error));
    ServiceScript::SetCurrent(script);
    // The answer may arrive on a worker thread while this one polls for it, hence the atomics.
    std::atomic<int> answers{0};
    std::atomic<bool> onMain{false};
    std::atomic<int> status{-1};
    const auto mainThread = std::this_thread::get_id();
    service_clients::CoreDependencies::CheckAndFixDependenciesAsync(
        [&](service_clients::DependencyStatus s) {
          onMain = std::this_thread::get_id() == mainThread;
          status = static_cast<int>(s);
          ++answers;
        });
    // Nine steps reach 0.9 s, just short of the scripted second; the next two reach 1.1 s and pass
    // it.
    Step(9);
    EXPECT_EQ(answers.load(), 0);
    Step(2);
    // A worker runs in real time, which the manual clock does not control, so it gets up to 200 x
    // 5 ms, one real second. An answer delivered on the main thread is already in, and the loop
    // ends at once.
    for (int i = 0; i < 200 && answers.load() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Two more seconds of engine time give a second, unwanted answer the chance to show itself.
    Step(20);
    EXPECT_EQ(answers.load(), 1);
    EXPECT_EQ(onMain.load(), std::string(deliverOn) == "main");
    EXPECT_EQ(status.load(), static_cast<int>(service_clients::DependencyStatus::UnavailableOther));
  }
}

TEST_F(ServiceRunnerTest, RemoteValuesAnswerAsAskedAndFallBackToTheDefaults) {
  ServiceScript script;
  std::string error;
  ASSERT_TRUE(ServiceScript::Parse(
      nlohmann::json::parse(R"({"remoteConfig": {"values": {"delay": 60, "name": "fast",
      "on": true, "ratio": "0.5"}}})"),
      &script, &error));
  ServiceScript::SetCurrent(script);
  using service_clients::RemoteConfig;
  // "delay" and "on" are in both the defaults and the script and have to change, while "missing"
  // is only here and has to keep its 7.
  RemoteConfig::SetDefaults({{"delay", 45.0f}, {"missing", int64_t{7}}, {"on", false}});
  bool done = false;
  // Fetching and activating are separate steps: "delay" reads 45 until ActivateFetched() puts the
  // fetched 60 in its place.
  RemoteConfig::FetchAsync([&](service_clients::FetchTaskStatus) { done = true; });
  // Not before it is activated.
  EXPECT_EQ(RemoteConfig::GetValue("delay").DoubleValue(), 45.0);
  Step(1);
  ASSERT_TRUE(done);
  ASSERT_TRUE(RemoteConfig::ActivateFetched());
  EXPECT_EQ(RemoteConfig::GetValue("delay").LongValue(), 60);
  EXPECT_EQ(RemoteConfig::GetValue("name").StringValue(), "fast");
  EXPECT_TRUE(RemoteConfig::GetValue("on").BooleanValue());
  // The script holds this value as the text "0.5", so the number comes from a conversion on
  // reading.
  EXPECT_EQ(RemoteConfig::GetValue("ratio").DoubleValue(), 0.5);
  EXPECT_EQ(RemoteConfig::GetValue("missing").LongValue(), 7);
  EXPECT_EQ(RemoteConfig::GetValue("unknown").StringValue(), "");
}

// The ad client lives as long as the process; a fresh run (a test, a
// command's session) starts it again, so what one run loaded (a rewarded
// video, the banner) never shows in the next, whose script says no ad fills.
TEST_F(ServiceRunnerTest, AFreshRunStartsTheAdClientAgainWithNothingLoaded) {
  using service_clients::Mediation;
  Mediation::Init("key");
  Mediation::LoadBanner(service_clients::BannerSize::Smart,
                        service_clients::BannerPosition::Bottom);
  Mediation::DisplayBanner();
  // Two seconds of engine time, for the video and the banner to load.
  Step(20);
  ASSERT_TRUE(Mediation::IsRewardedVideoAvailable());
  ASSERT_TRUE(Mediation::BannerShowing());

  testing_support::ResetEngine();
  // Installed again after the reset, so that Step still drives the time the engine reads.
  engine::Time::SetClock(&clock);
  EXPECT_FALSE(Mediation::IsInitialized());
  EXPECT_FALSE(Mediation::IsRewardedVideoAvailable());
  EXPECT_FALSE(Mediation::BannerShowing());
  ServiceScript noFill;
  noFill.mediation.rewarded.fill = false;
  ServiceScript::SetCurrent(noFill);
  Mediation::Init("key");
  Step(20);
  // The client did start, so the missing video comes from the script and not from a client that is
  // still idle.
  EXPECT_TRUE(Mediation::IsInitialized());
  EXPECT_FALSE(Mediation::IsRewardedVideoAvailable());
}

TEST(ServiceValues, FloatsAreWrittenInTheirShortestFormWithADot) {
  struct Case {
    float value;
    const char* text;
  };
  // The values cover a fraction with no exact binary form, a whole number that gets no dot, a sign
  // and an exponent.
  const Case cases[] = {
      {0.1f, "0.1"}, {3.0f, "3"}, {12.66f, "12.66"}, {-0.5f, "-0.5"}, {1e20f, "1e+20"}};
  for (const Case& c : cases) {
    EXPECT_EQ(service_clients::ShortestText(c.value), c.text);
    // The same number the text says, not the float's widened double (0.10000000149...).
    EXPECT_EQ(service_clients::ToJson(c.value).get<double>(),
              nlohmann::json::parse(c.text).get<double>())
        << c.text;
  }
  // Whatever the locale says about decimal separators.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    // German writes a comma, so a formatter that follows the locale would give "2,5". Where this
    // locale is not installed, setlocale returns null and the check is skipped.
    EXPECT_EQ(service_clients::ShortestText(2.5f), "2.5");
    // The locale belongs to the whole process and would otherwise change how later tests write
    // numbers.
    std::setlocale(LC_NUMERIC, "C");
  }
}

}  // namespace

namespace {

// A data directory of its own for the stand-ins' log.
class ServiceLogTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stepdash-servicelog-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the buffer it is given, so `pattern` holds the
    // real directory afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  // The log is closed before its directory goes. The error_code overload reports a failed removal
  // without throwing, so the base TearDown still runs.
  void TearDown() override {
    service_clients::ServiceLog::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    EngineTest::TearDown();
  }
  // Usable only on files whose every line carries an integer "value", since get<int>() throws on
  // anything else. A missing file gives an empty list.
  std::vector<int> Numbers(const std::string& file) const {
    std::vector<int> numbers;
    std::ifstream in(dir + "/" + file);
    for (std::string line; std::getline(in, line);)
      numbers.push_back(nlohmann::json::parse(line)["value"].get<int>());
    return numbers;
  }
  // A missing file counts as empty, so callers need not know whether a move has already been
  // followed by a new file.
  int64_t Size(const std::string& file) const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(dir + "/" + file, ec);
    return ec ? 0 : static_cast<int64_t>(size);
  }
  std::string dir;
};

using service_clients::ServiceLog;

TEST(ServiceLogPaths, TheRotatedFileTakesItsNumberBeforeTheExtension) {
  // Only the last dot of the file name starts the extension. A dot in a directory
  // ("/d.x/services") or at the front of the name (".services") does not, and there the number
  // goes at the end.
  const std::pair<const char*, const char*> cases[] = {
      {"/d/services.jsonl", "/d/services.1.jsonl"},
      {"calls.log.txt", "calls.log.1.txt"},
      {"/d/services", "/d/services.1"},
      {"/d.x/services", "/d.x/services.1"},
      {"/d/.services", "/d/.services.1"},
  };
  for (const auto& [path, rotated] : cases) EXPECT_EQ(ServiceLog::RotatedPath(path), rotated);
}

// Lines past the size move the file aside; what is kept is between one and
// two sizes, every line of it in order, the newest in the fresh file.
TEST_F(ServiceLogTest, AFullLogMovesAsideAndTheHistoryKeptStaysBounded) {
  const int64_t cap = 2000;
  ASSERT_TRUE(ServiceLog::Open(dir + "/services.jsonl", cap));
  for (int i = 0; i < 100; ++i) ServiceLog::Write("core", "call", "ping", {{"value", i}});
  EXPECT_LE(Size("services.jsonl"), cap);
  EXPECT_LE(Size("services.1.jsonl"), cap);
  // One moved file is kept and no more, so the oldest lines may be gone. That is why the first
  // number in `older` is not checked.
  EXPECT_FALSE(std::filesystem::exists(dir + "/services.2.jsonl"));
  const std::vector<int> older = Numbers("services.1.jsonl");
  const std::vector<int> newer = Numbers("services.jsonl");
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  // Contiguous: the rotated file ends where the fresh one starts, at the last line.
  for (size_t i = 1; i < older.size(); ++i) EXPECT_EQ(older[i], older[i - 1] + 1);
  for (size_t i = 1; i < newer.size(); ++i) EXPECT_EQ(newer[i], newer[i - 1] + 1);
  EXPECT_EQ(older.back() + 1, newer.front());
  EXPECT_EQ(newer.back(), 99);
  // Together with the two upper limits above, this places the history kept between 2000 and 4000
  // bytes.
  EXPECT_GT(Size("services.jsonl") + Size("services.1.jsonl"), cap);
}

// An event a service received before its file was moved aside is still
// known at the next start (a replay after a crash is not counted twice),
// and a file an earlier run left over the size is moved aside at once.
TEST_F(ServiceLogTest, IdsOfTheMovedFileStillCountAndAnOverfullFileMovesAtOpen) {
  // Small enough for the ten pings below to push the event's line into the moved file.
  const int64_t cap = 600;
  ASSERT_TRUE(ServiceLog::Open(dir + "/services.jsonl", cap));
  ASSERT_TRUE(ServiceLog::FirstTime("analytics", 7));
  ServiceLog::Write("analytics", "call", "logEvent", {{"name", "early"}, {"id", 7}});
  for (int i = 0; i < 10; ++i) ServiceLog::Write("core", "call", "ping", {{"value", i}});
  ServiceLog::Close();
  // The event's line went aside with the full file.
  std::ifstream moved(dir + "/services.1.jsonl");
  const std::string text((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>());
  // Without this the check on id 7 below could pass by way of the fresh file alone.
  ASSERT_NE(text.find(R"("id":7)"), std::string::npos);

  // A limit of 1 MiB keeps the twenty lines below in one file, which can then outgrow the 600
  // bytes used at the next opening.
  ASSERT_TRUE(ServiceLog::Open(dir + "/services.jsonl", 1 << 20));
  EXPECT_FALSE(ServiceLog::FirstTime("analytics", 7));
  EXPECT_TRUE(ServiceLog::FirstTime("analytics", 8));
  // Grown past a smaller size while the game was not running.
  for (int i = 0; i < 20; ++i) ServiceLog::Write("core", "call", "ping", {{"value", 100 + i}});
  ServiceLog::Close();
  ASSERT_GT(Size("services.jsonl"), cap);
  ASSERT_TRUE(ServiceLog::Open(dir + "/services.jsonl", cap));
  // Nothing has been written since Open, so the move happened there. The last line before it, 100
  // + 19, is now at the end of the moved file.
  EXPECT_EQ(Size("services.jsonl"), 0);
  EXPECT_EQ(Numbers("services.1.jsonl").back(), 119);
  ServiceLog::Write("core", "call", "ping", {{"value", 200}});
  EXPECT_EQ(Numbers("services.jsonl"), std::vector<int>{200});
}

}  // namespace
