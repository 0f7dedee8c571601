// Game controllers, named inputs, the keys' eased axes and scripted keys and
// pads, read through the same snapshot as fingers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input_fixture.h"

namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::PadAxis;
using engine::PadButton;

// Checks that several pads act as one: a button is held while at least one pad holds it, and an
// axis takes the value of greatest magnitude, sign included.
TEST_F(InputTest, TwoPadsMergeAndAnUnpluggedPadLetsGoOfWhatItHeld) {
  InputFeed::PadConnected(1);
  InputFeed::PadConnected(2);
  InputFeed::PadButtonEvent(1, PadButton::South, true);
  InputFeed::PadButtonEvent(2, PadButton::South, true);
  InputFeed::PadAxisEvent(1, PadAxis::LeftX, 0.3f);
  InputFeed::PadAxisEvent(2, PadAxis::LeftX, -0.7f);
  Frames(1);
  EXPECT_EQ(Input::connectedPadCount(), 2);
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::South));
  EXPECT_TRUE(Input::GetButton("South"));
  EXPECT_FLOAT_EQ(Input::GetAxis("LeftX"), -0.7f) << "the pad pushed furthest speaks";

  // One of two pads letting go keeps the merged button held, with no new edge.
  InputFeed::PadButtonEvent(1, PadButton::South, false);
  Frames(1);
  EXPECT_TRUE(Input::GetPadButton(PadButton::South));
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::South));
  EXPECT_FALSE(Input::GetPadButtonUp(PadButton::South));

  // Pad 2 was the last one holding South, so unplugging it gives a normal release edge. The axis
  // falls back to the 0.3 that pad 1 still reports.
  InputFeed::PadDisconnected(2);
  Frames(1);
  EXPECT_EQ(Input::connectedPadCount(), 1);
  EXPECT_TRUE(Input::GetButtonUp("South"));
  EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0.3f);
}

TEST_F(InputTest, PadAxesAreClampedAndANanReadsAsRest) {
  InputFeed::PadAxisEvent(7, PadAxis::RightY, 1.8f);
  // A NaN fails every ordered comparison, so limiting the range alone might let it through; it has
  // to read as 0.
  InputFeed::PadAxisEvent(7, PadAxis::LeftY, std::nanf(""));
  Frames(1);
  EXPECT_EQ(Input::connectedPadCount(), 1) << "a pad that speaks is connected";
  EXPECT_FLOAT_EQ(Input::GetAxis("RightY"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("LeftY"), 0.0f);
  // Unknown names answer false and 0 rather than failing.
  EXPECT_FALSE(Input::GetButton("NoSuchButton"));
  EXPECT_FLOAT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

// Left is -1 and up is +1, the same sign sense as the keys' Horizontal and Vertical axes.
TEST_F(InputTest, TheDPadReadsAsAnAxisToo) {
  InputFeed::PadButtonEvent(3, PadButton::DPadLeft, true);
  InputFeed::PadButtonEvent(3, PadButton::DPadUp, true);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("DPadX"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("DPadY"), 1.0f);
}

TEST_F(InputTest, KeysEaseTheirAxesLikeAThumbAndReverseAtOnce) {
  Frames(1);
  InputFeed::KeyCodeEvent(KeyCode::RightArrow, true);
  // The key went down during the frame's time: that time counts.
  Frames(1, 0.1f);
  // Keys push their axis at 5 per second, so 0.1 s gives 0.5. The next step reaches 1 and further
  // ones stay there.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "full after a fifth of a second";
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

  // The other way goes through rest at once, then eases out again.
  InputFeed::KeyCodeEvent(KeyCode::RightArrow, false);
  InputFeed::KeyCodeEvent(KeyCode::A, true);
  // The axis drops from 1 to 0 and then eases 0.5 the other way within this one frame. Easing
  // straight on from 1 would give +0.5 instead.
  Frames(1, 0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f);

  InputFeed::KeyCodeEvent(KeyCode::A, false);
  InputFeed::KeyCodeEvent(KeyCode::W, true);
  // With no key held, Horizontal returns at 8 per second: -0.5 + 8 * 0.05 = -0.1. Vertical rises
  // at 5 per second meanwhile: 5 * 0.05 = 0.25.
  Frames(1, 0.05f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.1f, 1e-5f) << "back to rest at 8 a second";
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.25f, 1e-5f);
}

TEST(KeyNames, EveryKeyReadsBackFromItsNameAndTheAliasesWork) {
  // The round trip also demands distinct names: if two keys shared one, it could read back as just
  // one of them. A key added to the enum is covered without touching this test.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key) << engine::KeyCodeName(key);
  }
  // Aliases are accepted when reading a name, in addition to the one KeyCodeName returns.
  EXPECT_EQ(engine::KeyCodeFromName("Left"), KeyCode::LeftArrow);
  EXPECT_EQ(engine::KeyCodeFromName("7"), KeyCode::Alpha7);
  EXPECT_EQ(engine::KeyCodeFromName("Enter"), KeyCode::Return);
  EXPECT_EQ(engine::KeyCodeFromName("left"), KeyCode::None) << "names are exact";
  EXPECT_EQ(engine::KeyCodeFromName(""), KeyCode::None);
}

TEST_F(InputTest, ScriptsPressKeysAndPushThePadOnTheirClock) {
  std::string error;
  ASSERT_TRUE(engine::ScriptedInput::LoadFromString(
      R"([{"frame": 1, "key": "Space", "down": true},
          {"frame": 1, "axis": "LeftX", "value": -0.8},
          {"frame": 2, "button": "South", "down": true},
          {"frame": 3, "key": "Space", "down": false}])",
      &error))
      << error;
  // Script frames count from 0, so this first step is frame 0 and the entries for frame 1 are not
  // due yet. The scripted pad does not count as connected until one of its entries has played.
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::connectedPadCount(), 0);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FLOAT_EQ(Input::GetAxis("LeftX"), -0.8f);
  Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("South"));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

  // Text arrives as typed, on the frame it is due, and only then.
  ASSERT_TRUE(
      engine::ScriptedInput::LoadFromString(R"([{"frame": 5, "text": "Zo\u00eb"}])", &error))
      << error;
  // Loading a script does not restart the clock. Frames 0 to 3 have already run, so this step is
  // frame 4 and the text due at 5 comes with the next.
  Frames(1);
  EXPECT_EQ(Input::inputString(), "");
  Frames(1);
  EXPECT_EQ(Input::inputString(), "Zo\xC3\xAB");
  Frames(1);
  EXPECT_EQ(Input::inputString(), "");

  // Dropping the script unplugs its pad and lets go of what it held.
  engine::ScriptedInput::Clear();
  // The release needs a frame to reach the snapshot, like any other input.
  Frames(1);
  EXPECT_EQ(Input::connectedPadCount(), 0);
  EXPECT_FALSE(Input::GetButton("South"));
}

TEST(ScriptedDeviceEntries, MalformedEntriesAreRefusedByNumber) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Messages name the entry by its index from 0. An axis value of 2 is refused here, whereas a
  // live pad event beyond 1 is clamped. Some cases list just a fragment, as the check below
  // searches for the text inside the message.
  const Case cases[] = {
      {R"([{"time": 1, "key": "Hyper", "down": true}])", "entry 0: unknown key \"Hyper\""},
      {R"([{"time": 1, "key": "A"}])", "entry 0: needs \"down\": true or false"},
      {R"([{"time": 1, "button": "Select", "down": true}])", "entry 0: unknown pad button"},
      {R"([{"time": 1, "axis": "LeftX", "value": 2}])", "entry 0: needs a \"value\" from -1 to 1"},
      {R"([{"time": 1, "axis": "LeftZ", "value": 0}])", "entry 0: unknown pad axis"},
      {R"([{"time": 1, "key": "A", "axis": "LeftX", "down": true}])", "only one of"},
      {R"([{"time": 1, "key": "A", "down": true, "finger": 0}])", "takes no \"finger\""},
      {R"([{"time": 1, "text": 5}])", "entry 0: \"text\" must be a string"},
      {R"([{"time": 1, "text": "a", "key": "A", "down": true}])", "only one of"},
      {R"([{"time": 1, "text": "a", "phase": "began"}])", "takes no \"finger\" or \"phase\""},
  };
  for (const Case& c : cases) {
    std::string error;
    // No destination is passed, since a refused script has no entries to hand back.
    EXPECT_FALSE(engine::ScriptedInput::Parse(c.json, nullptr, &error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
  }
}

}  // namespace
