#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "publisher_sdk/analytics_event_buffer.h"
#include "support/binary_fixture.h"

namespace {

using testing_support::StepdashBinaryTest;

class ServicesCommandTest : public StepdashBinaryTest {
 protected:
  // Names of the events `service` received, with their level property when they have one.
  std::vector<std::string> Events(const std::string& file, const std::string& service) const {
    std::vector<std::string> names;
    for (const auto& line : JsonLines(file)) {
      if (line["service"] != service || line["kind"] != "call") continue;
      if (line["call"] != "logAppEvent" && line["call"] != "logEvent") continue;
      names.push_back(line["name"].get<std::string>());
    }
    return names;
  }
  static int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

TEST_F(ServicesCommandTest, AnAutopilotRaceLogsItsGameStartAndEndForTheServices) {
  ASSERT_EQ(RunStepdash("race --headless --autopilot --level 7 --max-seconds 60"), 0)
      << Read("err.txt");
  const auto report = nlohmann::json::parse(Read("out.txt"));
  const std::vector<std::string> events = Events("services.jsonl", "analytics");
  EXPECT_EQ(Count(events, "game_start"), 1);
  EXPECT_EQ(Count(events, "game_start_level_7"), 1);
  EXPECT_EQ(Count(events, "game_end"), 1);
  const std::string outcome = report["result"] == "LevelCompleted" ? "success" : "fail";
  EXPECT_EQ(Count(events, "game_end_" + outcome + "_level_7"), 1) << report.dump();
  for (const auto& line : JsonLines("services.jsonl")) {
    // Not every line is an event: the name is read only where there is one.
    if (line.value("name", "") == "game_end" && line["service"] == "appEvents") {
      EXPECT_EQ(line["properties"]["level"], 7);
      EXPECT_EQ(line["properties"]["success"], outcome == "success");
    }
  }
  // Elsewhere when asked, and the same lines.
  ASSERT_EQ(RunStepdash("race --headless --level 2 --max-seconds 1 --services-log " + dir +
                            "/elsewhere.jsonl",
                        "out2.txt"),
            0);
  EXPECT_EQ(Count(Events("elsewhere.jsonl", "analytics"), "game_start_level_2"), 1);
  EXPECT_EQ(Count(Events("services.jsonl", "analytics"), "game_start_level_2"), 0);
}

TEST_F(ServicesCommandTest, AScriptWithAnUnknownKeyOrAWrongTypeIsRefusedNamingTheKey) {
  struct Case {
    const char* script;
    const char* named;
  };
  const Case cases[] = {
      {R"({"appEvents": {"init": "ok", "delay": 1}})", "appEvents.delay: unknown key"},
      {R"({"dependencies": {"seconds": "soon"}})", "dependencies.seconds: must be a number"},
      {R"({"reachability": "5g"})", "reachability: must be one of"},
      {R"({"remoteConfig": {"fetch": "never"}})", "remoteConfig.fetch: must be one of"},
      {R"({"remoteConfig": {"values": {"colors": [1, 2]}}})",
       "remoteConfig.values.colors: must be a text"},
      {R"({"deliverOn": "main", "mediaton": {}})", "mediaton: unknown key"},
      {R"([1])", "must be an object"},
  };
  for (const Case& c : cases) {
    Write("script.json", c.script);
    for (const char* command : {"race --headless --max-seconds 1", "play --headless --frames 2"}) {
      EXPECT_EQ(RunStepdash(std::string(command) + " --services " + dir + "/script.json"), 2)
          << c.script;
      EXPECT_NE(Read("err.txt").find(c.named), std::string::npos) << c.script << "\n"
                                                                  << Read("err.txt");
    }
  }
}

// A game killed while its events wait for the services loses none of them:
// the next start sends each once.
TEST_F(ServicesCommandTest, AKilledGameReplaysItsWaitingEventsOnceAtTheNextStart) {
  Write("slow.json", R"({"dependencies": {"seconds": 100000}})");
  // One tap starts the play and the racer then stands still: the play can
  // never end (a finish would send events of its own) however long the
  // machine takes to notice the start and kill the game.
  Write("tap.json", R"([{"time": 0.5, "finger": 0, "phase": "began", "x": 200, "y": 360},
                        {"time": 0.6, "finger": 0, "phase": "ended", "x": 200, "y": 360}])");
  const std::string command = std::string(STEPDASH_BINARY) + " --data-dir " + dir +
                              " play --headless --frames 100000000 --fixed-dt 0.02 --input " + dir +
                              "/tap.json --services " + dir + "/slow.json";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", ("exec " + command + " >/dev/null 2>&1").c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Until the play has started: the privacy answer and the game start wait
  // in the buffer (with the ad funnel's first events between them).
  size_t waiting = 0;
  bool started = false;
  for (int i = 0; i < 600 && !started; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    BriskInternal::AnalyticsEventBuffer buffer(dir + "/" +
                                               BriskInternal::AnalyticsEventBuffer::kFileName);
    const auto events = buffer.Load();
    waiting = events.size();
    for (const auto& event : events) started = started || event.name == "game_start_level_1";
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(started);
  ASSERT_GE(waiting, 3u);
  EXPECT_TRUE(Events("services.jsonl", "analytics").empty());

  ASSERT_EQ(RunStepdash("race --headless --level 3 --max-seconds 1"), 0) << Read("err.txt");
  for (const std::string service : {"appEvents", "analytics"}) {
    const std::vector<std::string> events = Events("services.jsonl", service);
    ASSERT_GE(events.size(), 3u) << service;
    EXPECT_EQ(events[0], "privacy_settings") << service;
    EXPECT_EQ(Count(events, "privacy_settings"), 1) << service;
    // The killed run's game start, then this run's.
    EXPECT_EQ(Count(events, "game_start"), 2) << service;
    EXPECT_EQ(Count(events, "game_start_level_3"), 1) << service;
  }
  // And nothing is left to send a second time.
  ASSERT_EQ(RunStepdash("race --headless --level 3 --max-seconds 1", "out3.txt"), 0);
  EXPECT_EQ(Count(Events("services.jsonl", "analytics"), "privacy_settings"), 1);
}

// The player's first-run check: with management on nothing is sent while
// the welcome screen waits; off accepts at once. A wrong value is refused.
TEST_F(ServicesCommandTest, PrivacyManagementOnHoldsEveryEventUntilThePlayerAnswers) {
  ASSERT_EQ(RunStepdash("race --headless --level 2 --max-seconds 5 --privacy-management on"), 0)
      << Read("err.txt");
  EXPECT_TRUE(Events("services.jsonl", "analytics").empty());
  EXPECT_TRUE(Events("services.jsonl", "appEvents").empty());
  ASSERT_EQ(RunStepdash("prefs get BriskPrivacyManager_AnalyticsEnabled", "consent.txt"), 0);
  EXPECT_EQ(Read("consent.txt"), "0\n");
  ASSERT_EQ(RunStepdash("prefs get BriskPrivacyManager_ManagePrivacy", "manage.txt"), 0);
  EXPECT_EQ(Read("manage.txt"), "1\n");

  ASSERT_EQ(RunStepdash("race --headless --level 2 --max-seconds 1 --privacy-management off"), 0);
  const std::vector<std::string> events = Events("services.jsonl", "analytics");
  EXPECT_EQ(Count(events, "privacy_settings"), 1);

  for (const char* command : {"race --headless --max-seconds 1", "play --headless --frames 2"}) {
    EXPECT_EQ(RunStepdash(std::string(command) + " --privacy-management maybe"), 2);
    EXPECT_NE(Read("err.txt").find("--privacy-management"), std::string::npos) << Read("err.txt");
  }
}

// A player's first start with management on: a tap on the shade around the
// welcome card starts nothing; once OK is tapped, the next tap starts the
// race and the services hear the answer and the game.
TEST_F(ServicesCommandTest, TheWelcomeScreenTakesEveryTapUntilItIsAnswered) {
  Write("taps.json", R"([
    {"time": 1.0, "finger": 0, "phase": "began", "x": 10, "y": 700},
    {"time": 1.1, "finger": 0, "phase": "ended", "x": 10, "y": 700},
    {"time": 1.5, "tap": "WelcomeScreen/Card/OKButton"},
    {"time": 2.0, "finger": 0, "phase": "began", "x": 10, "y": 700},
    {"time": 2.1, "finger": 0, "phase": "ended", "x": 10, "y": 700}])");
  ASSERT_EQ(RunStepdash("race --headless --level 4 --max-seconds 3 --privacy-management on "
                        "--input " +
                        dir + "/taps.json --trace " + dir + "/trace.jsonl"),
            0)
      << Read("err.txt");
  std::vector<double> starts;
  for (const auto& line : JsonLines("trace.jsonl")) {
    if (line["event"] == "gameStart") starts.push_back(line["t"].get<double>());
  }
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NEAR(starts[0], 2.0, 0.05);
  const std::vector<std::string> events = Events("services.jsonl", "analytics");
  EXPECT_EQ(Count(events, "privacy_settings"), 1);
  EXPECT_EQ(Count(events, "game_start_level_4"), 1);
}

// The player answers the welcome screen with analytics off (personalised
// ads and the age on): from then on no event reaches the services, in this
// run or the next.
TEST_F(ServicesCommandTest, AnalyticsLeftOffInTheDataSettingsStopsEveryLaterEventForGood) {
  Write("opt_out.json", R"([
    {"time": 0.5, "tap": "WelcomeScreen/Card/ManageDataSettingsButton"},
    {"time": 1.0, "tap": "DataSettingsScreen/Card/AdsRow/AdsToggle"},
    {"time": 1.5, "tap": "DataSettingsScreen/Card/AgeRow/AgeToggle"},
    {"time": 2.0, "tap": "DataSettingsScreen/Card/OKButton"},
    {"time": 3.0, "finger": 0, "phase": "began", "x": 10, "y": 700},
    {"time": 3.1, "finger": 0, "phase": "ended", "x": 10, "y": 700}])");
  ASSERT_EQ(RunStepdash("race --headless --level 3 --max-seconds 4 --privacy-management on "
                        "--input " +
                        dir + "/opt_out.json --trace " + dir + "/trace.jsonl"),
            0)
      << Read("err.txt");
  bool started = false;
  for (const auto& line : JsonLines("trace.jsonl"))
    started = started || line["event"] == "gameStart";
  EXPECT_TRUE(started);
  // Neither the answer nor the game went out, and the services were told to stop.
  for (const std::string service : {"appEvents", "analytics"}) {
    EXPECT_TRUE(Events("services.jsonl", service).empty()) << service;
  }
  bool collectionStopped = false;
  for (const auto& line : JsonLines("services.jsonl")) {
    if (line["call"] == "setAnalyticsCollectionEnabled") collectionStopped = line["value"] == false;
  }
  EXPECT_TRUE(collectionStopped);

  ASSERT_EQ(RunStepdash("race --headless --autopilot --level 3 --max-seconds 5", "out2.txt"), 0);
  for (const std::string service : {"appEvents", "analytics"}) {
    EXPECT_TRUE(Events("services.jsonl", service).empty()) << service;
  }
  ASSERT_EQ(RunStepdash("prefs get BriskPrivacyManager_AnalyticsEnabled", "consent.txt"), 0);
  EXPECT_EQ(Read("consent.txt"), "0\n");
}

}  // namespace
