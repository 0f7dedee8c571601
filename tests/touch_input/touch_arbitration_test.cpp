/*
 * Puts several touch controllers under the same virtual finger and checks which of their buttons
 * receive it. Controllers are updated from the highest priority down, and one that takes the
 * finger exclusively records it in TouchUsageManager, which hides it from those after it. Sharing
 * modes, forced starts and cancels change who keeps the finger, and the tests also check that the
 * record is cleared afterwards. A finger's Down or Up is seen by the controllers at the next
 * frame, so the tests step a frame after it. The last test covers the multi-value dictionary
 * alone, without an engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "touch_fixture.h"
#include "touch_input/multi_value_dictionary.h"
#include "touch_input/touch_layer.h"

namespace touch_test {
namespace {

using engine::Vector2;
using engine::VirtualFinger;
using RorOdoriz::TouchUsageManager;

class ArbitrationTest : public TouchTest {
 protected:
  // Also called by hand after an engine reset, to bring the managers back before new pairs are
  // added.
  void SetUp() override {
    TouchTest::SetUp();
    AddManagers();
  }
};

TEST_F(ArbitrationTest, AnExclusiveTakerHidesTheFingerFromLowerPriorities) {
  struct Case {
    int orderA;
    int orderB;
    const char* layerA;
    bool aWins;
  };
  const Case cases[] = {
      {5, 1, "", true},
      {1, 5, "", false},
      // A registered layer outranks any order on the unregistered layer (−1).
      {0, 99, "Menus", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orderA << " vs " << c.orderB << " " << c.layerA);
    // Without a reset the pairs of the earlier rows would still be there and compete for the
    // finger.
    testing_support::ResetEngine();
    SetUp();
    // The layer is registered in each row, though only the last row puts a controller on it.
    RorOdoriz::TouchLayer::AddLayerOnTop("Menus");
    Pair a = AddPair("A");
    Pair b = AddPair("B");
    a.controller->touchSortingOrder = c.orderA;
    a.controller->touchSortingLayerName = c.layerA;
    b.controller->touchSortingOrder = c.orderB;
    VirtualFinger finger;
    Frames(1);
    finger.Down({100, 100});
    Frames(1);
    EXPECT_EQ(a.button->Pressed(), c.aWins);
    EXPECT_EQ(b.button->Pressed(), !c.aWins);
    EXPECT_TRUE(TouchUsageManager::IsTouchUsedExclusively(0));
    finger.Up();
    // The exclusive hold ends when the controller sees the lift, which takes this frame.
    Frames(1);
    EXPECT_FALSE(TouchUsageManager::IsTouchUsedExclusively(0));
  }
}

TEST_F(ArbitrationTest, SharedUseLetsEveryControllerTakeTheFinger) {
  Pair a = AddPair("A");
  Pair b = AddPair("B");
  // Both have to share: an exclusive controller updated first would hide the finger from the
  // other.
  a.controller->touchUsageMode =
      RorOdoriz::TouchButtonController::ETouchUsageMode::DontUseTouchExclusively;
  b.controller->touchUsageMode =
      RorOdoriz::TouchButtonController::ETouchUsageMode::DontUseTouchExclusively;
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  EXPECT_TRUE(a.button->Pressed());
  EXPECT_TRUE(b.button->Pressed());
  EXPECT_FALSE(TouchUsageManager::IsTouchUsedExclusively(0));
}

TEST_F(ArbitrationTest, TheSchedulerLeavesDisabledControllersAlone) {
  Pair asleep = AddPair("Asleep");
  Pair awake = AddPair("Awake");
  Frames(1);
  asleep.controller->SetEnabled(false);
  // An order of 10 would put this controller ahead of the awake one if it were still scheduled.
  asleep.controller->touchSortingOrder = 10;
  // Asking for a new sort must not bring a disabled controller back into the schedule.
  RorOdoriz::TouchControllerScheduler::OnUpdateSorting(asleep.controller);
  VirtualFinger finger;
  finger.Down({100, 100});
  Frames(1);
  EXPECT_FALSE(asleep.button->Pressed()) << "a disabled controller must not take fingers";
  EXPECT_TRUE(awake.button->Pressed()) << "nor hide them from the others";
}

TEST_F(ArbitrationTest, TheRegisteredFingerIsReleasedAfterASwipeEventRenamedTheTouch) {
  Pair a = AddPair("A");
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  ASSERT_TRUE(TouchUsageManager::IsTouchUsedExclusively(0));
  // The swipe event changes the touch's index to 7 while the manager still has finger 0 on record.
  // The cancel must free the index that was registered, not the current one.
  a.controller->SendSwipeEvent(7);
  a.controller->CancelTouch();
  EXPECT_FALSE(TouchUsageManager::IsTouchUsedExclusively(0)) << "finger 0 would stay blocked";
  EXPECT_FALSE(TouchUsageManager::IsTouchUsedExclusively(7));
  finger.Up();
  Frames(2);

  // A new finger 0 can be taken by another controller.
  Pair b = AddPair("B");
  // The first controller is switched off so that it cannot compete for the new press.
  a.controller->SetEnabled(false);
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  EXPECT_TRUE(b.button->Pressed());
}

TEST_F(ArbitrationTest, ForceStartTouchTakesTheFingerFromItsOtherUsers) {
  Pair first = AddPair("First");
  Pair forced = AddPair("Forced");
  first.controller->touchSortingOrder = 10;
  log.Watch(*forced.controller);
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  ASSERT_TRUE(first.button->Pressed());
  ASSERT_FALSE(forced.button->Pressed());
  // No frame runs before the checks: the call itself cancels the first button and presses the
  // forced one. Passing true starts the touch as a swipe already, which accounts for the lone
  // "swipe" in the log.
  forced.controller->ForceStartTouch(0, true);
  EXPECT_FALSE(first.button->Pressed());
  EXPECT_TRUE(forced.button->Pressed());
  EXPECT_TRUE(forced.controller->IsSwiping());
  EXPECT_EQ(log.Take(), "swipe");
  finger.Up();
  Frames(1);
  EXPECT_FALSE(forced.button->Pressed());
  EXPECT_FALSE(TouchUsageManager::IsTouchUsedExclusively(0));

  // A finger that is not down cannot be forced.
  forced.controller->ForceStartTouch(3, false);
  EXPECT_FALSE(forced.controller->IsTouched());
}

TEST_F(ArbitrationTest, AReleaseCancelsTheLowerPrioritySharersWhenAsked) {
  using Usage = RorOdoriz::TouchButtonController::ETouchUsageMode;
  Pair winner = AddPair("Winner");
  Pair lower = AddPair("Lower");
  Pair higher = AddPair("Higher");
  // Orders 9, 5 and 1 fix the update order as Higher, Winner, Lower, and the different outcomes
  // below depend on it.
  winner.controller->touchSortingOrder = 5;
  winner.controller->touchUsageMode = Usage::CancelOtherTouchOnRelease;
  lower.controller->touchSortingOrder = 1;
  higher.controller->touchSortingOrder = 9;
  // Higher must share or the winner would never get the finger, since Higher is updated first.
  for (Pair* p : {&lower, &higher}) p->controller->touchUsageMode = Usage::DontUseTouchExclusively;
  // Each button gets its own log so that the events of the two can be told apart.
  EventLog lowerLog;
  lowerLog.Watch(*lower.button);
  EventLog higherLog;
  higherLog.Watch(*higher.button);
  VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  ASSERT_TRUE(lower.button->Pressed() && higher.button->Pressed() && winner.button->Pressed());
  lowerLog.Take();
  higherLog.Take();
  finger.Up();
  Frames(1);
  // The one updated before the winner has already clicked; the one after it
  // is cancelled before it can click too.
  EXPECT_EQ(higherLog.Take(), "click up state");
  EXPECT_EQ(lowerLog.Take(), "up cancel");
  EXPECT_FALSE(lower.button->Pressed());
  lowerLog.events.clear();
  higherLog.events.clear();
}

TEST_F(ArbitrationTest, ASecondManagerWarnsAndGoes) {
  engine::ScopedLogCapture capture;
  engine::GameObject* extra = engine::GameObject::Create("Extra");
  // The fixture has already made the first manager. The capture must be in place before this line,
  // because the warning and the destruction both happen during the add, with no frame in between.
  extra->AddComponent<TouchUsageManager>();
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"),
            1);
  EXPECT_TRUE(extra->isDestroyed());
  EXPECT_NE(TouchUsageManager::Instance(), nullptr);
}

TEST(MultiValueDictionaryTest, KeysLiveExactlyWhileTheyHoldValues) {
  RorOdoriz::MultiValueDictionary<int, int> map;
  map.Add(1, 10);
  map.Add(1, 11);
  map.Add(2, 20);
  EXPECT_TRUE(map.ContainsValue(1, 11));
  // Only 11 is above 10, so one value goes and the key stays with 10. Removing 10 as well then
  // takes the key away.
  EXPECT_EQ(map.RemoveWhere(1, [](const int& v) { return v > 10; }), 1u);
  EXPECT_TRUE(map.Remove(1, 10));
  EXPECT_FALSE(map.ContainsKey(1));
  EXPECT_EQ(map.GetValues(1), nullptr);
  // Passing true asks for an empty collection in place of null when the key is absent.
  ASSERT_NE(map.GetValues(1, true), nullptr);
  EXPECT_TRUE(map.GetValues(1, true)->empty());
  RorOdoriz::MultiValueDictionary<int, int> other;
  other.Add(2, 21);
  // Merging adds to a key that exists already: 20 and 21 both end up under 2.
  map.Merge(other);
  EXPECT_EQ(map.GetValues(2)->size(), 2u);
}

}  // namespace
}  // namespace touch_test
