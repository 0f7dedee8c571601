// The designers' tools through the real binary: the balancing lab and the
// course map.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "harness/course_map.h"
#include "support/binary_fixture.h"

namespace app_test {
namespace {

using json = nlohmann::json;

// Adds nothing to the base fixture; it gives these tests a suite of their own.
class ToolsCommandTest : public testing_support::StepdashBinaryTest {};

// The two files are compared as plain text, so nothing that differs between the runs, such as the
// output folder, may find its way into balance.json.
TEST_F(ToolsCommandTest, TheBalancingLabGivesTheSameFiguresTwiceForTheSameSeed) {
  // The range includes both ends: levels 2 and 3 with two races each make four races, shared by
  // two workers.
  const std::string run = "balance --levels 2-3 --races 2 --jobs 2 --seed 5 --out " + dir;
  ASSERT_EQ(RunStepdash(run + "/a"), 0) << Read("err.txt");
  ASSERT_EQ(RunStepdash(run + "/b"), 0) << Read("err.txt");
  const std::string first = Read("a/balance.json");
  EXPECT_EQ(first, Read("b/balance.json"));
  const json figures = json::parse(first);
  ASSERT_EQ(figures["levels"].size(), 2u);
  EXPECT_EQ(figures["levels"][0]["level"], 2);
  EXPECT_EQ(figures["levels"][0]["races"], 2);
  EXPECT_EQ(figures["levels"][0]["failedRaces"], 0);
  EXPECT_GT(figures["levels"][1]["finishTimeMean"].get<double>(), 0);
  // The CSV carries the same numbers: a header and one row a level.
  const std::string csv = Read("a/balance.csv");
  // Three line ends are the header, level 2 and level 3, so the last row must be closed by a line
  // end too.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  // The row for level 3 starts with its level, its 2 races and its 0 failed races. The win rate
  // that follows must be written with the very digits the JSON uses.
  EXPECT_NE(csv.find("\n3,2,0," + figures["levels"][1]["winRate"].dump() + ","), std::string::npos)
      << csv;
  for (const char* chart : {"win_rate.png", "finish_time.png", "ranks.png", "opponents_died.png"})
    EXPECT_FALSE(Read(std::string("a/") + chart).empty()) << chart;
  EXPECT_FALSE(std::filesystem::exists(dir + "/a/races")) << "the races' folders are cleaned up";
}

TEST_F(ToolsCommandTest, ALabRaceIsTheRaceCommandsOwnWhateverTheWorkersAndWhatCameBefore) {
  // One worker plays the four races one after the other, three share them
  // out: the figures agree, and each kept race is byte for byte what the
  // race command gives for its level and seed in a process of its own.
  const std::string run = "balance --levels 2-3 --races 2 --seed 5 --keep-races --out " + dir;
  ASSERT_EQ(RunStepdash(run + "/one --jobs 1"), 0) << Read("err.txt");
  ASSERT_EQ(RunStepdash(run + "/three --jobs 3"), 0) << Read("err.txt");
  EXPECT_EQ(Read("one/balance.json"), Read("three/balance.json"));
  // Keeping the races does not keep the warm-up folder, even though it would sit beside them.
  EXPECT_FALSE(std::filesystem::exists(dir + "/one/races/warm-up"));
  // A kept folder is named by level and seed: "2_5" is level 2 with seed 5. "3_6" has the second
  // seed of a run that starts at 5, so a later race is checked as well as a first one.
  for (const char* race : {"2_5", "3_6"}) {
    SCOPED_TRACE(race);
    // Takes the first character as the level and what follows the underscore as the seed, which
    // holds only while the level has a single digit.
    const std::string level(race, 1);
    const std::string seed(race + 2);
    const std::string kept = std::string("one/races/") + race;
    // Two empty reads would compare equal below, so the kept report must first be shown to hold
    // something.
    ASSERT_FALSE(Read(kept + "/report.json").empty());
    ASSERT_EQ(RunStepdash("race --headless --autopilot --level " + level + " --seed " + seed +
                              " --max-seconds 120 --report " + dir + "/report.json --trace " + dir +
                              "/trace.jsonl",
                          "out.txt", "err.txt", std::string("alone_") + race),
              0)
        << Read("err.txt");
    EXPECT_EQ(Read(kept + "/report.json"), Read("report.json"));
    EXPECT_EQ(Read(kept + "/trace.jsonl"), Read("trace.jsonl"));
    // With the checks above this ties three sources together: one worker, three workers and the
    // race command on its own.
    EXPECT_EQ(Read(kept + "/report.json"),
              Read(std::string("three/races/") + race + "/report.json"));
  }
}

// A range that runs backward and a call without --out are both usage errors, so both exit with 2
// before any figures are wanted.
TEST_F(ToolsCommandTest, TheLabRefusesABackwardRangeAndAMissingFolder) {
  EXPECT_EQ(RunStepdash("balance --levels 9-3 --out " + dir + "/x"), 2);
  EXPECT_NE(Read("err.txt").find("--levels"), std::string::npos) << Read("err.txt");
  EXPECT_EQ(RunStepdash("balance --levels 1-2"), 2);
}

// Every pad and jump link of the JSON shows in the picture where the map
// puts it.
TEST_F(ToolsCommandTest, TheCourseMapDrawsEveryPadAndJumpLinkOfTheCourse) {
  for (int level : {1, 30, 100}) {
    SCOPED_TRACE(level);
    const std::string png = dir + "/map" + std::to_string(level) + ".png";
    // One run gives both the JSON on its output and the picture, so the two describe the same
    // course.
    ASSERT_EQ(RunStepdash("course --level " + std::to_string(level) + " --json --png " + png +
                          " --size 900x700"),
              0)
        << Read("err.txt");
    const json course = json::parse(Read("out.txt"));
    engine::Texture picture;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(png, picture, &error)) << error;
    ASSERT_EQ(picture.width, 900);
    ASSERT_EQ(picture.height, 700);
    // The map is built again from the printed JSON with the picture's own size. A different size
    // would put the same course point at another pixel, and the lookups below would miss.
    const harness::CourseMap map(course, 900, 700);
    // Whether a colour is drawn within a few pixels of a point (y down).
    auto near = [&](engine::Vector2 at, engine::Color want) {
      // Searches a 7 by 7 pixel square and lets each channel be off by less than 12 of 255, which
      // leaves room for rounding and blended edges.
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          const int x = static_cast<int>(at.x) + dx;
          const int y = static_cast<int>(at.y) + dy;
          // A mark near the border has part of its square outside the picture; those points are
          // passed over so that the index below stays within the pixel data.
          if (x < 0 || y < 0 || x >= 900 || y >= 700) continue;
          // The texture stores its bottom row first while y counts down from the top: y 0 reads
          // row 699 and y 699 reads row 0. Each pixel takes four bytes.
          const uint8_t* p = &picture.rgba[static_cast<size_t>((699 - y) * 900 + x) * 4];
          if (std::abs(p[0] - want.r * 255) < 12 && std::abs(p[1] - want.g * 255) < 12 &&
              std::abs(p[2] - want.b * 255) < 12)
            return true;
        }
      }
      return false;
    };
    for (const json& pad : course["boostPads"]) {
      const auto& p = pad["position"];
      EXPECT_TRUE(near(map.Pixel({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}),
                       harness::CourseMap::kBoostPad))
          << pad.dump();
    }
    for (size_t i = 0; i < course["jumpLinks"].size(); ++i)
      EXPECT_TRUE(near(map.LinkMidpoint(i), harness::CourseMap::kJumpLink)) << i;
    const auto& end = course["levelEnd"]["position"];
    EXPECT_TRUE(near(map.Pixel({end[0].get<float>(), end[1].get<float>(), end[2].get<float>()}),
                     harness::CourseMap::kLevelEnd));
  }
  // The arguments are valid but the file cannot be written, so the exit code is 1 and not the 2 of
  // a usage error.
  EXPECT_EQ(RunStepdash("course --level 3 --png /nonexistent/dir/map.png"), 1);
  EXPECT_NE(Read("err.txt").find("cannot write"), std::string::npos) << Read("err.txt");
}

}  // namespace
}  // namespace app_test
