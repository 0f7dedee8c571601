/*
 * Drives the engine's input with touch scripts written as JSON, either as a string or from a file,
 * and checks what Input reports frame by frame. A valid script is loaded first, then the fixture
 * advances frames and the touches are read back. Rejected scripts are judged by the false result
 * and by a fragment of the error text. Where a test goes on to run frames after the rejections, no
 * touch may appear.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "input_fixture.h"

using engine::Input;
using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vector2;

// Entries may be keyed by time or by frame within one script. In the expected string, B, M, S and
// E are began, moved, stationary and ended, and a dash is a frame without the touch: 0.14 s falls
// on the 7th frame, hence M at index 6.
TEST_F(InputTest, ScriptReplaysTouchesAtTheirTimeAndFrame) {
  std::string error;
  ASSERT_TRUE(ScriptedInput::LoadFromString(R"([
      {"time": 0.1, "finger": 0, "phase": "began", "x": 100, "y": 700},
      {"time": 0.14, "finger": 0, "phase": "moved", "x": 130, "y": 700},
      {"frame": 9, "finger": 0, "phase": "ended", "x": 140, "y": 690}])",
                                            &error))
      << error;
  // 0.02 s frames: 0.1 s is the 5th frame, frame index 9 the 10th.
  EXPECT_EQ(PhasesOf(0, 11), "----BSMSSE-");
  // An entry leaves the queue once it has been played, so nothing is left after the last one.
  EXPECT_EQ(ScriptedInput::remaining(), 0u);
}

TEST_F(InputTest, ScriptFileIsReadAndPositionsAreRenderedPixels) {
  const std::string path = ::testing::TempDir() + "/stepdash_script.json";
  {
    // The inner block closes the stream, which flushes the text to disk before Load opens the
    // file.
    std::ofstream file(path);
    file << R"({"events": [{"frame": 0, "finger": 2, "phase": "began", "x": 12.5, "y": 900}]})";
  }
  // The native size is twice the rendered one. A position scaled between the two would not come
  // back as 12.5, 900.
  engine::Screen::SetNativeSize(1080, 1920);
  engine::Screen::SetResolution(540, 960, false);
  std::string error;
  ASSERT_TRUE(ScriptedInput::Load(path, &error)) << error;
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  // The script calls the finger 2, yet the reported id is 0: script numbers only tell fingers
  // apart and are not passed through.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(12.5f, 900));
  std::remove(path.c_str());
  // With the file gone, Load must fail and name the path it tried.
  EXPECT_FALSE(ScriptedInput::Load(path, &error));
  EXPECT_NE(error.find(path), std::string::npos);
}

TEST_F(InputTest, MalformedScriptIsRejectedNamingTheEntryAndInstallsNothing) {
  struct Case {
    const char* json;
    // A fragment that the error must contain, not the whole message.
    const char* fault;
  };
  const std::string began = R"({"time": 0, "finger": 0, "phase": "began", "x": 1, "y": 1})";
  const Case cases[] = {
      {"[{\"time\": 0, ", "not valid JSON"},
      {R"({"touches": 3})", "list"},
      {R"([{"time": 0, "finger": 0, "phase": "began", "x": 1}])", "entry 0: missing \"y\""},
      {R"([{"finger": 0, "phase": "began", "x": 1, "y": 1}])", "entry 0: needs exactly one"},
      {R"([{"time": -0.5, "finger": 0, "phase": "began", "x": 1, "y": 1}])", "entry 0: negative"},
      {"[BEGAN, {\"time\": 0, \"finger\": 0, \"phase\": \"tap\", \"x\": 1, \"y\": 1}]",
       "entry 1: unknown phase"},
      {"[BEGAN, {\"time\": 0.5, \"finger\": 0, \"phase\": \"moved\", \"x\": 1, \"y\": 1},"
       " {\"time\": 0.25, \"finger\": 0, \"phase\": \"ended\", \"x\": 1, \"y\": 1}]",
       "entry 2: \"time\" goes back"},
      {"[BEGAN, {\"time\": 0, \"finger\": 1, \"phase\": \"ended\", \"x\": 1, \"y\": 1}]",
       "entry 1: finger 1 is not down"},
      {"[BEGAN, BEGAN]", "entry 1: finger 0 began again"},
      {R"([{"time": 0, "finger": "one", "phase": "began", "x": 1, "y": 1}])",
       "entry 0: \"finger\""},
      {R"([{"frame": 18446744073709551615, "finger": 0, "phase": "began", "x": 1, "y": 1}])",
       "entry 0: \"frame\" is out of range"},
      {R"([{"time": 0, "finger": 0, "phase": "began", "x": 1e39, "y": 1}])",
       "entry 0: \"x\" and \"y\""},
  };
  for (const Case& c : cases) {
    std::string json = c.json;
    // BEGAN stands for a valid first entry. The loop ends because the inserted text holds only the
    // lowercase "began", which the search does not match.
    for (size_t at; (at = json.find("BEGAN")) != std::string::npos;) json.replace(at, 5, began);
    std::string error;
    EXPECT_FALSE(ScriptedInput::LoadFromString(json, &error)) << json;
    EXPECT_NE(error.find(c.fault), std::string::npos) << "got \"" << error << "\" for " << json;
    // Checked after each case, so a script whose first entry was good but whose second failed is
    // not left half installed.
    EXPECT_FALSE(ScriptedInput::active());
  }
  Frames(2);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HostileScriptsAreRefusedWithAShortMessage) {
  // A phase nested 100,000 deep used to overflow the stack while the error
  // message printed it; a huge phase string was echoed whole.
  const std::string deep = "[{\"time\": 0, \"finger\": 0, \"phase\": " + std::string(100000, '[') +
                           std::string(100000, ']') + ", \"x\": 1, \"y\": 1}]";
  const std::string longPhase = "[{\"time\": 0, \"finger\": 0, \"phase\": \"" +
                                std::string(1 << 20, 'p') + "\", \"x\": 1, \"y\": 1}]";
  // Holds pointers, so the very large strings are not copied into the table.
  const std::pair<const std::string*, const char*> cases[] = {{&deep, "nested deeper"},
                                                              {&longPhase, "unknown phase"}};
  for (const auto& [json, fault] : cases) {
    std::string error;
    EXPECT_FALSE(ScriptedInput::LoadFromString(*json, &error));
    EXPECT_NE(error.find(fault), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 200u);
  }
}
