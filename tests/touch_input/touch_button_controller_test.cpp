/*
 * Follows one controller and its button through whole touches: start, hold, swipe, transfer to
 * another finger, release and cancel. Each test moves a virtual finger or the mouse, steps frames
 * so that the controller sees the change, and compares the logged events as one string, so their
 * order is checked as well. Reading the log with Take also empties it, so each check covers only
 * what happened since the last one. A default frame lasts 0.02 s, and the frame counts in the
 * timed tests are built on that.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "touch_fixture.h"

namespace touch_test {
namespace {

using engine::Vector2;
using engine::VirtualFinger;
using Mode = Controller::ETouchCancelationMode;

class ControllerTest : public TouchTest {};

TEST_F(ControllerTest, TapRaisesDownThenClickUpAtTheRelease) {
  Pair p = AddPair("Tap", &log);
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 200});
  Frames(1);
  EXPECT_EQ(log.Take(), "down state");
  EXPECT_TRUE(p.button->Pressed());
  EXPECT_EQ(p.controller->StartTouchPosition(), (Vector2{100, 200}));
  // Holding still raises nothing: the events mark changes and are not repeated each frame.
  Frames(3);
  EXPECT_EQ(log.Take(), "");
  finger.Up();
  Frames(1);
  EXPECT_EQ(log.Take(), "click up state");
  EXPECT_FALSE(p.button->Pressed());
  EXPECT_FALSE(p.controller->IsTouched());
}

TEST_F(ControllerTest, ReleaseOrSlideOutOfTheZoneCancels) {
  struct Case {
    Mode mode;
    // Events once the finger is outside but still down, then after lifting.
    const char* whileOutside;
    // An empty string means the touch was already over. Leaving the zone cancels at once in
    // CancelWhenCursorOutOfZone, so the lift has nothing to add.
    const char* afterLift;
  };
  const Case cases[] = {
      {Mode::CancelWhenReleaseOutOfZone, "", "up cancel"},
      {Mode::CancelWhenCursorOutOfZone, "up cancel", ""},
      {Mode::NeverCancel, "", "click up state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Each row starts from a fresh engine, so no controller or held finger from the row before can
    // add to the log.
    testing_support::ResetEngine();
    SetUp();
    Pair p = AddPair("Zoned", &log);
    p.controller->touchZones.push_back(AddZone({0, 0, 200, 200}));
    p.controller->touchCancelationMode = c.mode;
    // The slide to x = 300 covers 250 pixels. With the limit at 1000 it is no swipe, and the log
    // shows only what the zone does.
    p.controller->swipe.minDistance = 1000;
    VirtualFinger finger;
    Frames(1);
    finger.Down({50, 50});
    Frames(1);
    EXPECT_EQ(log.Take(), "down state");
    finger.Move({300, 50});
    Frames(1);
    EXPECT_EQ(log.Take(), c.whileOutside);
    finger.Up();
    Frames(2);
    EXPECT_EQ(log.Take(), c.afterLift);
    EXPECT_FALSE(p.button->Pressed());
  }
}

TEST_F(ControllerTest, TouchStartsOnlyInsideTheZonesAndOutsideTheExclusions) {
  Pair p = AddPair("Zoned");
  p.controller->touchZones.push_back(AddZone({0, 0, 200, 200}));
  p.controller->touchZonesExcluded.push_back(AddZone({0, 0, 50, 50}));
  struct Case {
    Vector2 at;
    bool starts;
  };
  // Zones include their lower edge and leave out their upper one. (200, 100) is therefore outside
  // the 0 to 200 zone, while (50, 50) is already outside the 0 to 50 exclusion and may start a
  // touch.
  const Case cases[] = {{{100, 100}, true},
                        {{10, 10}, false},
                        {{250, 100}, false},
                        {{200, 100}, false},
                        {{50, 50}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    VirtualFinger finger;
    Frames(1);
    finger.Down(c.at);
    Frames(1);
    EXPECT_EQ(p.button->Pressed(), c.starts);
    finger.Up();
    // The same controller serves all the rows, so it gets two frames to finish this touch before
    // the next finger lands.
    Frames(2);
  }
}

TEST_F(ControllerTest, SwipeStartsAtTheThresholdAndStopsWhenTheFingerComesBack) {
  // The shared log records the button's events and the controller's swipes together, in the order
  // they are raised.
  Pair p = AddPair("Swipe", &log);
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  log.Take();
  // Distances are measured from the start at (100, 100): 4 pixels here is too short, (3, 4) gives
  // exactly 5 and swipes, (3, 0) falls back to 3 and ends the swipe, and (-10, 0) starts it again.
  finger.Move({104, 100});
  Frames(1);
  EXPECT_EQ(log.Take(), "");
  finger.Move({103, 104});  // exactly 5 pixels from the start
  Frames(1);
  EXPECT_EQ(log.Take(), "swipe");
  EXPECT_TRUE(p.controller->IsSwiping());
  finger.Move({103, 100});
  Frames(1);
  EXPECT_EQ(log.Take(), "unswipe");
  finger.Move({90, 100});
  Frames(1);
  EXPECT_EQ(log.Take(), "swipe");
  finger.Up();
  Frames(1);
  // Lifting while swiping: the button's events first, then the swipe ends.
  EXPECT_EQ(log.Take(), "click up state unswipe");
}

TEST_F(ControllerTest, SwipeEndsOrCancelsTheTouchOnTheFrameAfterItIsSeen) {
  struct Case {
    Controller::ETouchEndMode end;
    Mode cancel;
    const char* nextFrame;
  };
  const Case cases[] = {
      {Controller::ETouchEndMode::EndOnSwipe, Mode::NeverCancel, "click up state unswipe"},
      {Controller::ETouchEndMode::EndOnSwipeOrOnRelease, Mode::NeverCancel,
       "click up state unswipe"},
      {Controller::ETouchEndMode::EndOnRelease, Mode::CancelWhenSwiped, "up cancel unswipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    testing_support::ResetEngine();
    SetUp();
    Pair p = AddPair("Swipe", &log);
    p.controller->touchEndMode = c.end;
    p.controller->touchCancelationMode = c.cancel;
    VirtualFinger finger;
    Frames(1);
    finger.Down({100, 100});
    Frames(1);
    log.Take();
    // 20 pixels is well past the swipe distance, but this frame only reports the swipe and leaves
    // the press as it is.
    finger.Move({100, 120});
    Frames(1);
    EXPECT_EQ(log.Take(), "swipe");
    // The finger neither moves nor lifts here. The controller acts on the swipe it noted in the
    // frame before, with a click in the end modes and without one in the cancel mode.
    Frames(1);
    EXPECT_EQ(log.Take(), c.nextFrame);
    EXPECT_FALSE(p.button->Pressed());
    EXPECT_FALSE(p.controller->IsTouched());
  }
}

TEST_F(ControllerTest, EndOnHoldClicksAfterHalfASecondAndTheFingerMustLiftToStartAgain) {
  Pair p = AddPair("Hold", &log);
  p.controller->touchEndMode = Controller::ETouchEndMode::EndOnHold;
  // The button's own hold is put far out of reach, so the click below can only come from the
  // controller's half second.
  p.button->hold.holdDelay = 100;
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  EXPECT_EQ(log.Take(), "down state");
  Frames(20);  // 0.4 s
  EXPECT_EQ(log.Take(), "");
  Frames(7);  // past 0.5 s
  EXPECT_EQ(log.Take(), "click up state");
  // Ending the touch does not free the finger: while it stays down the controller must not take it
  // as a new press.
  Frames(10);
  EXPECT_EQ(log.Take(), "") << "the held finger is no new tap";
  finger.Up();
  Frames(2);
  finger.Down({100, 100});
  Frames(1);
  EXPECT_EQ(log.Take(), "down state");
  EXPECT_TRUE(p.button->Pressed());
}

TEST_F(ControllerTest, LiftingTheFirstOfTwoFingersHandsTheButtonToTheSecond) {
  Pair p = AddPair("Transfer", &log);
  VirtualFinger first;
  VirtualFinger second;
  Frames(1);
  first.Down({100, 100});
  Frames(1);
  second.Down({300, 400});
  Frames(2);
  // The test does not assume which index the first finger got. It takes the one the controller is
  // not using as the second's.
  const int secondId = p.controller->CurrentTouchIndex() == 0 ? 1 : 0;
  log.Take();
  first.Up();
  Frames(1);
  EXPECT_EQ(log.Take(), "") << "no up and no click on a transfer";
  EXPECT_TRUE(p.button->Pressed());
  EXPECT_EQ(p.controller->CurrentTouchIndex(), secondId);
  EXPECT_EQ(p.controller->CurrentTouchPosition(), (Vector2{300, 400}));
  second.Move({310, 400});
  Frames(1);
  EXPECT_EQ(p.controller->CurrentTouchPosition(), (Vector2{310, 400}));
  // The start moves to the second finger's position at the hand-over. Measured from (100, 100) the
  // change of finger would itself be a swipe; measured from here only the 10 pixel move is one,
  // which is why "swipe" comes first in the log below.
  EXPECT_EQ(p.controller->StartTouchPosition(), (Vector2{300, 400}));
  second.Up();
  Frames(1);
  EXPECT_EQ(log.Take(), "swipe click up state unswipe");
}

TEST_F(ControllerTest, WithoutTransferTheSecondFingerIsIgnored) {
  Pair p = AddPair("NoTransfer", &log);
  p.controller->touchTransfertMode = Controller::ETouchTransfertMode::DontTransfertTouch;
  VirtualFinger first;
  VirtualFinger second;
  Frames(1);
  first.Down({100, 100});
  Frames(1);
  second.Down({300, 400});
  Frames(2);
  log.Take();
  // The second finger is still down at this point, yet the press ends with a click and that finger
  // is not picked up afterwards.
  first.Up();
  Frames(1);
  EXPECT_EQ(log.Take(), "click up state");
  EXPECT_FALSE(p.button->Pressed());
}

TEST_F(ControllerTest, APlatformCancelledFingerCancelsThePressWithoutAClickOrATransfer) {
  Pair p = AddPair("Cancelled", &log);
  VirtualFinger finger;
  VirtualFinger other;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  // A second finger is down so that a transfer would be possible; a cancel by the platform must
  // not use it.
  other.Down({200, 200});
  Frames(1);
  log.Take();
  finger.Cancel();
  Frames(1);
  EXPECT_EQ(log.Take(), "up cancel");
  EXPECT_FALSE(p.button->Pressed());
  EXPECT_FALSE(p.controller->IsTouched());
}

TEST_F(ControllerTest, DoubleTapNeedsTheSecondTapWithinTheRemanence) {
  Pair p = AddPair("DoubleTap");
  // With two clicks needed, the button goes down on the second tap's press and not on its release.
  p.controller->clickCountRules.numberOfClickNeeded = 2;
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  EXPECT_FALSE(p.button->Pressed()) << "one tap of two";
  finger.Up();
  Frames(2);
  finger.Down({100, 100});
  Frames(1);
  EXPECT_TRUE(p.button->Pressed()) << "second tap 0.06 s later";
  finger.Up();
  Frames(2);
  EXPECT_FALSE(p.button->Pressed());

  // 0.2 s of rest, so the taps above are forgotten and the next one counts as a first tap.
  Frames(10);
  finger.Down({100, 100});
  Frames(1);
  finger.Up();
  Frames(8);  // well past 0.1 s
  finger.Down({100, 100});
  Frames(1);
  EXPECT_FALSE(p.button->Pressed()) << "the first tap was forgotten";
}

TEST_F(ControllerTest, CancelTouchOnAnIdleControllerClearsClicksAndRunsTheEnableStepAgain) {
  Pair p = AddPair("Idle");
  // With three clicks needed, one tap is counted without starting a press, so the cancel below
  // meets a controller that has a count but no touch.
  p.controller->clickCountRules.numberOfClickNeeded = 3;
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  EXPECT_EQ(p.controller->numberOfClick, 1);
  p.controller->CancelTouch();
  EXPECT_EQ(p.controller->numberOfClick, 0);
  // The cancel switches this off and the next frame's update turns it on again, so it is false
  // only until that frame.
  EXPECT_FALSE(p.controller->buttonEnabled);
  Frames(1);
  EXPECT_TRUE(p.controller->buttonEnabled);
}

TEST_F(ControllerTest, DontNeedToTapTakesAFingerAlreadyHeld) {
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  // The finger has been down for three frames before the controller exists, so the controller
  // never sees it land.
  Frames(3);
  Pair p = AddPair("Held");
  p.controller->touchStartMode = Controller::ETouchStartMode::DontNeedToTap;
  Frames(1);
  EXPECT_TRUE(p.button->Pressed());
  Pair tap = AddPair("MustTap");
  Frames(2);
  EXPECT_FALSE(tap.button->Pressed()) << "a held finger is no tap";
}

TEST_F(ControllerTest, WithoutAButtonTheControllerStillFollowsTheFinger) {
  engine::GameObject* object = engine::GameObject::Create("Bare");
  // No button is assigned, so position, distance and swipes have to come from the controller
  // alone.
  auto* controller = object->AddComponent<Controller>();
  log.Watch(*controller);
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  finger.Move({120, 100});
  Frames(1);
  EXPECT_TRUE(controller->IsTouched());
  EXPECT_EQ(controller->TouchMovementFromStart(), (engine::Vector3{20, 0, 0}));
  EXPECT_FLOAT_EQ(controller->TouchDistanceFromStart(), 20);
  EXPECT_EQ(log.Take(), "swipe");
}

TEST_F(ControllerTest, TheMouseIsATouchWhenItsButtonIsInTheFilter) {
  // With the simulation on, the mouse could arrive as a finger. Switched off, the touch must be
  // reported with Mouse as its instigator.
  engine::Input::simulateTouchWithMouse = false;
  Pair p = AddPair("Mouse");
  engine::InputFeed::MouseMoveRendered({100, 100});
  engine::InputFeed::MouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(p.button->Pressed());
  EXPECT_EQ(p.controller->currentTouchInfos.touchInstigator, Controller::ETouchInstigator::Mouse);
  engine::InputFeed::MouseButton(0, false);
  Frames(1);
  EXPECT_FALSE(p.button->Pressed());

  // The filter now names only button 1, so the same press of button 0 must be ignored.
  p.controller->clickFilter.mouseButtons = {1};
  engine::InputFeed::MouseButton(0, true);
  Frames(1);
  EXPECT_FALSE(p.button->Pressed());
  engine::InputFeed::MouseButton(0, false);
  Frames(1);
  // The flag is static and outlives this test's objects, so it is set again for the tests that
  // follow.
  engine::Input::simulateTouchWithMouse = true;
}

}  // namespace
}  // namespace touch_test
