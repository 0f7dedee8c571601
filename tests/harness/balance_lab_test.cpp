// The balancing lab's reading of races, its sums per level and its charts.

#include "harness/balance_lab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/screenshot.h"
#include "engine/render/texture.h"

namespace {

using harness::BalanceRace;

const char* kReport = R"({"result":"LevelCompleted","racers":[
  {"isMainPlayer":true,"rank":1,"alive":true,"finished":true},
  {"isMainPlayer":false,"rank":2,"alive":true,"finished":true},
  {"isMainPlayer":false,"rank":3,"alive":false,"finished":false}]})";

// The report gives the result, the rank and who finished or died; the trace gives everything that
// happened on the way. The trace is read line by line, so the closing line that is not JSON must
// cost nothing but itself.
TEST(BalanceLab, ARaceIsReadFromItsReportAndTrace) {
  // The trace mixes events that count with near misses that must not: a step to the very next
  // index, an opponent's boost, coins beside gems. A reader that ignored the racer or the wallet
  // would give two boosts, or seven gems.
  const std::string trace =
      R"({"t":1.0,"event":"jump","racer":"Opponent 1","startStepIndex":2,"endStepIndex":40}
{"t":1.5,"event":"changeStep","racer":"Player","from":10,"to":11}
{"t":2.0,"event":"changeStep","racer":"Player","from":11,"to":30}
{"t":2.5,"event":"boost","racer":"Player"}
{"t":2.6,"event":"boost","racer":"Opponent 2"}
{"t":3.0,"event":"push","pusher":"Player","target":"Opponent 1"}
{"t":3.1,"event":"money","wallet":"Gem","amount":2,"total":2}
{"t":3.2,"event":"money","wallet":"Coin","amount":5,"total":5}
{"t":4.0,"event":"continueOffer","seconds":5}
{"t":9.5,"event":"reachLevelEnd","racer":"Player"}
not json at all
)";
  const BalanceRace race = harness::ReadBalanceRace(7, 3, kReport, trace);
  EXPECT_TRUE(race.PlayerWon());
  EXPECT_EQ(race.racers, 3);
  EXPECT_EQ(race.opponentsFinished, 1);
  EXPECT_EQ(race.opponentsDied, 1);
  // One comes from the jump event at 1.0. The other is the player's changeStep from 11 to 30,
  // which skips steps, while 10 to 11 is plain running.
  EXPECT_EQ(race.jumps, 2) << "the opponent's jump and the player's long landing";
  EXPECT_EQ(race.boosts, 1);
  EXPECT_EQ(race.pushes, 1);
  EXPECT_EQ(race.gems, 2);
  EXPECT_EQ(race.continuesOffered, 1);
  EXPECT_DOUBLE_EQ(race.finishSeconds, 9.5);

  // An empty report, or one whose racers entry is a number, yields a race marked Failed and must
  // not throw.
  EXPECT_EQ(harness::ReadBalanceRace(7, 4, "", "").result, "Failed");
  EXPECT_EQ(harness::ReadBalanceRace(7, 4, "{\"racers\": 3}", "").result, "Failed");
}

TEST(BalanceLab, LevelsSumTheSameWhateverOrderTheRacesEndedIn) {
  std::vector<BalanceRace> races;
  // Level 2 goes in first, so finding level 1 at index 0 below shows that the summary sorts by
  // level.
  for (int level : {2, 1}) {
    for (int seed = 1; seed <= 3; ++seed) {
      BalanceRace r;
      r.level = level;
      r.seed = seed;
      r.racers = 4;
      r.result = seed == 3 ? "GameOver" : "LevelCompleted";
      r.playerRank = seed;
      r.playerFinished = seed != 3;
      // Seeds 1 and 2 finish at 11 and 12 seconds; seed 3 has no finish and carries -1, which the
      // mean of 11.5 shows is left out.
      r.finishSeconds = r.playerFinished ? 10.0 + seed : -1;
      r.opponentsDied = seed;
      races.push_back(r);
    }
  }
  // This race counts among level 2's four races but not in its win rate, which stays 1 of 3 where
  // counting it would give 0.25.
  BalanceRace failed;
  failed.level = 2;
  failed.seed = 9;
  failed.result = "Failed";
  races.push_back(failed);

  const auto levels = harness::SummariseBalance(races);
  std::reverse(races.begin(), races.end());
  EXPECT_EQ(harness::BalanceJson(harness::SummariseBalance(races), {}),
            harness::BalanceJson(levels, {}));
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].level, 1);
  EXPECT_NEAR(levels[0].winRate, 1.0 / 3, 1e-9);
  EXPECT_EQ(levels[0].finishedRaces, 2);
  EXPECT_DOUBLE_EQ(levels[0].finishTimeMean, 11.5);
  // The spread divides by n - 1: for 11 and 12 that is sqrt((0.25 + 0.25) / 1) = 0.7071, where
  // dividing by n would give 0.5.
  EXPECT_NEAR(levels[0].finishTimeSpread, 0.7071, 1e-4);
  EXPECT_DOUBLE_EQ(levels[0].rankMean, 2);
  // Index i counts finishes at rank i + 1: ranks 1, 2 and 3 came up once each, and none of the
  // four-racer races ended with the player fourth.
  EXPECT_EQ(levels[0].rankCounts, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_DOUBLE_EQ(levels[0].opponentsDiedMean, 2);
  EXPECT_EQ(levels[1].races, 4);
  EXPECT_EQ(levels[1].failedRaces, 1);
  EXPECT_NEAR(levels[1].winRate, 1.0 / 3, 1e-9) << "a failed race is not a lost one";

  // The CSV holds the JSON's numbers, row for row.
  const nlohmann::json json = harness::BalanceJson(levels, {});
  const std::string csv = harness::BalanceCsv(levels);
  // Skips the header; the text still holds level 2's row, which the next check cuts off at the
  // newline.
  const std::string secondRow = csv.substr(csv.find('\n') + 1);
  EXPECT_EQ(secondRow.substr(0, secondRow.find('\n')),
            "1,3,0,0.333,2,11.5,0.707,11.0,12.0,2.0,1.0,0.0,2.0,0.0,0.0,0.0,0.0,0");
  // Rounding happens on output: the summary itself keeps 1/3, as the check against 1e-9 above
  // needs.
  EXPECT_EQ(json["levels"][0]["winRate"], 0.333);
}

TEST(BalanceLab, TheChartsArePicturesWithTheirDataDrawn) {
  std::vector<BalanceRace> races;
  for (int level = 1; level <= 5; ++level) {
    BalanceRace r;
    r.level = level;
    r.seed = 1;
    r.racers = 3;
    r.result = "LevelCompleted";
    r.playerRank = 1;
    r.playerFinished = true;
    r.finishSeconds = 5.0 * level;
    races.push_back(r);
  }
  const std::string dir = testing::TempDir() + "/balance_charts";
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(harness::DrawBalanceCharts(harness::SummariseBalance(races), dir, &error)) << error;
  for (const char* name : {"win_rate.png", "finish_time.png", "ranks.png", "opponents_died.png"}) {
    SCOPED_TRACE(name);
    engine::Texture picture;
    ASSERT_TRUE(engine::ReadPng(dir + "/" + name, picture, &error)) << error;
    EXPECT_EQ(picture.width, 900);
    EXPECT_EQ(picture.height, 480);
    size_t inked = 0;
    // Four bytes make a pixel, and one is inked when at least one of red, green and blue is below
    // 200, so near-white areas do not count.
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
      if (picture.rgba[i] < 200 || picture.rgba[i + 1] < 200 || picture.rgba[i + 2] < 200) ++inked;
    EXPECT_GT(inked, 2000u) << "more than the axes and the title";
  }
  // Every level won: the win-rate bars reach the top grid line in the bars' blue.
  engine::Texture wins;
  ASSERT_TRUE(engine::ReadPng(dir + "/win_rate.png", wins, &error));
  // With a left margin of 70 and 800 pixels shared by five levels, the middle of the first slot is
  // 70 + 80 = 150.
  const int x = 70 + 800 / 5 / 2;   // the first level's slot
  const int yDown = 480 - 50 - 10;  // just above the axis
  // Texture rows run from the bottom up, so row 420 from the top is row 59 here, and the pixel
  // starts at byte (59 * 900 + 150) * 4 = 213000.
  const uint8_t* pixel = &wins.rgba[static_cast<size_t>((479 - yDown) * 900 + x) * 4];
  EXPECT_LT(pixel[0], 100);
  EXPECT_GT(pixel[2], 180);

  // An unwritable folder must be reported through the return value and the error text, even with
  // no levels to draw.
  EXPECT_FALSE(harness::DrawBalanceCharts({}, "/nonexistent/dir", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
