#include <gtest/gtest.h>

#include "touch_fixture.h"

namespace touch_test {
namespace {

class ButtonTest : public TouchTest {
 protected:
  RorOdoriz::Button* AddButton() {
    auto* button = engine::GameObject::Create("Button")->AddComponent<RorOdoriz::Button>();
    log.Watch(*button);
    return button;
  }
};

TEST_F(ButtonTest, ClickAndToggleButtonsAnswerPressAndRelease) {
  RorOdoriz::Button* click = AddButton();
  click->Press();
  click->Press();
  EXPECT_EQ(log.Take(), "down state");
  click->Release();
  EXPECT_EQ(log.Take(), "click up state");
  click->Release();
  click->Cancel();
  EXPECT_EQ(log.Take(), "");
  click->Press();
  click->Cancel();
  EXPECT_EQ(log.Take(), "down state up cancel");

  RorOdoriz::Button* toggle = AddButton();
  toggle->buttonType = RorOdoriz::Button::EButtonType::ToggleButton;
  std::vector<bool> toggles;
  toggle->onToggle.Subscribe([&toggles](bool on) { toggles.push_back(on); });
  toggle->Press();
  toggle->Release();
  EXPECT_TRUE(toggle->Pressed()) << "a toggle ignores Release";
  toggle->Press();
  EXPECT_FALSE(toggle->Pressed());
  EXPECT_EQ(log.Take(), "down state up state");
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(ButtonTest, HoldingARepeatButtonClicksAfterTheDelayThenEveryPeriod) {
  RorOdoriz::Button* button = AddButton();
  button->repeat.repeatButton = true;
  button->hold.holdDelay = 100;
  button->Press();
  log.Take();
  int clicks = 0;
  button->onClick.Subscribe([&clicks] { ++clicks; });
  for (int i = 0; i < 24; ++i) button->UpdatePressed(0.01f);
  EXPECT_EQ(clicks, 0);
  button->UpdatePressed(0.01f);
  button->UpdatePressed(0.01f);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.Take(), "click up state down state");
  // 0.74 s more at one click per 0.05 s.
  for (int i = 0; i < 74; ++i) button->UpdatePressed(0.01f);
  EXPECT_NEAR(clicks, 1 + 14, 1);
  EXPECT_TRUE(button->Pressed());
}

TEST_F(ButtonTest, AHoldFiresOnceAndMayCancelThePress) {
  RorOdoriz::Button* button = AddButton();
  button->cancel.onHold = true;
  button->Press();
  log.Take();
  for (int i = 0; i < 30; ++i) button->UpdatePressed(0.02f);
  EXPECT_EQ(log.Take(), "up cancel hold");
  EXPECT_FALSE(button->Pressed());
}

TEST_F(ButtonTest, DisablingCancelsThePressOnlyWhenAsked) {
  RorOdoriz::Button* keeps = AddButton();
  RorOdoriz::Button* cancels = AddButton();
  cancels->cancel.onDisable = true;
  keeps->Press();
  cancels->Press();
  keeps->SetEnabled(false);
  cancels->SetEnabled(false);
  EXPECT_TRUE(keeps->Pressed());
  EXPECT_FALSE(cancels->Pressed());
}

}  // namespace
}  // namespace touch_test

namespace touch_test {
namespace {

// A finger pressing in a frame must not have that frame counted as held:
// the hold comes exactly holdDelay after the press, not a frame early.
TEST_F(ButtonTest, TheHoldClockStartsOnTheFrameAfterThePress) {
  AddManagers();
  Pair pair = AddPair("Held", &log);
  // Just under five frames, so float sums of 0.02 s cannot blur the count.
  pair.button->hold.holdDelay = 0.099f;
  engine::VirtualFinger finger;
  Frames(1);
  finger.Down({10, 10});
  int framesToHold = 0;
  for (int frame = 0; frame < 10 && log.Take().find("hold") == std::string::npos; ++frame) {
    Frames(1, 0.02f);
    ++framesToHold;
  }
  // The press frame, then five frames of 0.02 s (counting the press frame
  // would hold one frame early).
  EXPECT_EQ(framesToHold, 6);
  EXPECT_NEAR(pair.button->PressedTime(), 0.1f, 1e-5f);
}

}  // namespace
}  // namespace touch_test
