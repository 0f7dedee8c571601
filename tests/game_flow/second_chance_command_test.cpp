/*
 * Runs the program in headless races and judges the second chance by the files a run leaves. Race
 * writes the services script, starts a race with a fixed level and seed and returns the parsed
 * report; Events and ConsolationCoins then read the trace from the same directory. The runs reuse
 * the same file names, so the trace must be read before the next race starts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/binary_fixture.h"

namespace game_flow_test {
namespace {

using json = nlohmann::json;

// The real binary, its rewarded videos from the mediation stand-in.
class SecondChanceCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  // A failed exit code is recorded but does not stop the test. The parse is told not to throw, so
  // an unreadable report comes back as a discarded value, which callers must catch with is_object
  // before they index it.
  json Race(const std::string& answer, const std::string& script) {
    Write("services.json", script);
    const std::string args =
        "race --headless --level 3 --seed 2 --stick 1,0 --max-seconds 40 "
        "--services " +
        dir + "/services.json --continue " + answer + " --trace " + dir + "/trace.jsonl --report " +
        dir + "/report.json";
    EXPECT_EQ(RunStepdash(args), 0) << Read("err.txt");
    return json::parse(Read("report.json"), nullptr, false);
  }
  // Coins paid in the confirmation of the game over (the money line right after it).
  int ConsolationCoins() const {
    bool confirmed = false;
    for (const json& line : JsonLines("trace.jsonl")) {
      if (line.value("event", "") == "gameOverConfirmed") confirmed = true;
      if (confirmed && line.value("event", "") == "money") {
        // The first money line after the confirmation decides: if it is for another wallet the
        // result is 0, even if coins follow later.
        return line.value("wallet", "") == "Coin" ? line.value("amount", 0) : 0;
      }
    }
    return 0;
  }
  int Events(const std::string& event) const {
    int count = 0;
    // The comparison adds 1 or 0 for each line; a line without an event reads as an empty name.
    for (const json& line : JsonLines("trace.jsonl")) count += line.value("event", "") == event;
    return count;
  }
};

// A video that fills at once and is over in two seconds, rewarded before it closes.
constexpr const char* kFill =
    R"({"mediation": {"rewarded": {"fill": true, "loadSeconds": 0, "seconds": 2}}})";

TEST_F(SecondChanceCommandTest, AcceptingWatchesTheVideoAndTheRaceGoesOnOnce) {
  const json report = Race("accept", kFill);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["continues"], 1);
  // The racer falls twice in this race but gets a single offer, because the continue has been used
  // by the second fall.
  EXPECT_EQ(Events("continueOffer"), 1);
  EXPECT_EQ(Events("continue"), 1);
  // The held stick takes the fresh racer off the stairs again: that fall is final.
  EXPECT_EQ(report["result"], "GameOver");
  EXPECT_EQ(Events("gameOverConfirmed"), 1);
}

TEST_F(SecondChanceCommandTest, DecliningOrNoFillEndsInAConfirmedGameOverWithTheCoins) {
  struct Case {
    const char* name;
    const char* answer;
    const char* script;
    int offers;
  };
  // The first two cases have a video, so the offer is made and then turned down or left alone. The
  // last would accept, but without a fill there is no offer to accept, hence 0.
  const std::vector<Case> cases = {
      {"decline", "decline", kFill, 1},
      {"ignore", "ignore", kFill, 1},
      {"no fill", "accept", R"({"mediation": {"rewarded": {"fill": false}}})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const json report = Race(c.answer, c.script);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["result"], "GameOver");
    EXPECT_EQ(report["continues"], 0);
    EXPECT_EQ(Events("continueOffer"), c.offers);
    EXPECT_EQ(Events("gameOverConfirmed"), 1);
    EXPECT_EQ(ConsolationCoins(), 5);
    // The total for the whole race may hold more than the consolation, so 5 is only a lower bound
    // here, while the confirmation's own payment is exact.
    EXPECT_GE(report["coinsEarned"].get<int>(), 5);
  }
}

TEST_F(SecondChanceCommandTest, TheBotsSkipWatchesTheVideoAndStoresTheNextLevel) {
  Write("services.json", kFill);
  ASSERT_EQ(RunStepdash("race --headless --autopilot --level 5 --seed 3 --max-seconds 30 "
                        "--services " +
                        dir + "/services.json --skip always --trace " + dir +
                        "/trace.jsonl --report " + dir + "/report.json"),
            0)
      << Read("err.txt");
  const json report = json::parse(Read("report.json"), nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["result"], "LevelCompleted");
  // Level 5 was raced, so one completion stores 6. The single levelCompleted event below shows
  // that the skip counts as a completion and that no second one follows it.
  EXPECT_EQ(report["storedLevel"], 6);
  EXPECT_EQ(Events("skip"), 1);
  EXPECT_EQ(Events("levelCompleted"), 1);
}

}  // namespace
}  // namespace game_flow_test
