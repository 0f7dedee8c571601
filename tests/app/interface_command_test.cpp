/*
 * Runs a race and a play that write their interface as a JSON tree, and looks elements up in it by
 * path. A scripted tap on a name that matches nothing must fail the run, yet the tree is still
 * written, so one launch shows both.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/binary_fixture.h"

namespace {

class InterfaceCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  // The result points into tree, which must outlive it; nullptr means that no element has this
  // path.
  static const nlohmann::json* Element(const nlohmann::json& tree, const std::string& path) {
    for (const auto& e : tree["elements"]) {
      if (e["path"] == path) return &e;
    }
    return nullptr;
  }
};

TEST_F(InterfaceCommandTest, PlayAndRaceWriteTheVisibleInterfaceAndFailOnATapThatFindsNothing) {
  // At 0.2 s the tap falls inside both runs: the race lasts 0.5 s and the play 30 × 0.02 = 0.6 s.
  Write("taps.json", R"([{"time": 0.2, "tap": "Cover/NoSuchButton"}])");
  for (const char* run : {"race --headless --level 2 --max-seconds 0.5",
                          "play --headless --frames 30 --fixed-dt 0.02"}) {
    SCOPED_TRACE(run);
    const std::string args =
        std::string(run) + " --ui-tree " + dir + "/tree.json --input " + dir + "/taps.json";
    EXPECT_EQ(RunStepdash(args), 1);
    EXPECT_NE(Read("err.txt").find("no visible, interactable element \"Cover/NoSuchButton\""),
              std::string::npos)
        << Read("err.txt");

    const auto tree = nlohmann::json::parse(Read("tree.json"));
    const nlohmann::json* prompt = Element(tree, "Screens/Cover/Prompt/Label");
    ASSERT_NE(prompt, nullptr) << Read("tree.json").substr(0, 400);
    EXPECT_EQ((*prompt)["text"], "Tap to play");
    EXPECT_EQ((*prompt)["visible"], true);
    const auto& rect = (*prompt)["rect"];
    EXPECT_GT(rect["width"].get<double>(), 0);
    // The label's right edge, x plus width, has to lie inside the screen.
    EXPECT_LT(rect["x"].get<double>() + rect["width"].get<double>(),
              tree["screen"]["width"].get<double>());
    // The play screen waits for the first tap: not part of the interface yet.
    EXPECT_EQ(Element(tree, "Screens/Play"), nullptr);
  }
}

TEST_F(InterfaceCommandTest, AnInterfaceTreeThatCannotBeWrittenFailsTheRun) {
  EXPECT_EQ(RunStepdash("race --headless --level 2 --max-seconds 0.1 --ui-tree no/such/dir/t.json"),
            1);
  EXPECT_NE(Read("err.txt").find("--ui-tree: cannot write"), std::string::npos) << Read("err.txt");
}

}  // namespace
