/*
 * These tests check how activation controllers show and hide their objects: directly, after a
 * delay, through a hub of children, or with an animator. A controller is made on an inactive
 * object, gets its settings, and is then woken, which applies its starting state. Event counters
 * are attached after that, so they leave out the change made at creation. Shows and hides that
 * take time stay in progress until an end is reported, by the test itself or by the animator's
 * hidden state, and a hub gathers its children's ends into its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "activation_fixture.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "presentation/activation_controller_animator.h"
#include "presentation/activation_controller_hub.h"

namespace presentation_test {
namespace {

using Stepdash::ActivationController_Animator;
using Stepdash::ActivationControllerHub;

TEST_F(ActivationTest, FirstStateAppliesAtOnceWithoutARunTimeChange) {
  auto* c = Make<TestController>("Panel");
  c->active = false;
  Wake(c);
  // Creation applies the designer state as the first run-time change.
  EXPECT_EQ(c->calls, (std::vector<std::string>{"change:off"}));
  // The change at creation has used up the first-change mark.
  EXPECT_FALSE(c->FirstActive());
  EventCounts events;
  events.Watch(*c);

  // Raising the mark again puts the controller back to its state before any run-time change, which
  // is where a first state belongs.
  c->firstActive = true;
  c->SetFirstActiveState(true);
  EXPECT_TRUE(c->Active());
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_EQ(c->calls.back(), "first:on");
  // The change event fires for a first state too, although the controller's hook is `first:on` and
  // not `change:on`.
  EXPECT_EQ(events.change, 1);
  // No animation runs, and the next run-time change is still the first.
  EXPECT_FALSE(c->ActivationInProgress());
  EXPECT_TRUE(c->FirstActive());
}

TEST_F(ActivationTest, TheSameStateTwiceAfterTheFirstChangeTriggersNothing) {
  auto* c = Make<TestController>("Panel");
  Wake(c);
  EventCounts events;
  events.Watch(*c);
  c->SetActive(true);
  c->SetActive(true);
  EXPECT_EQ(events.change, 1);
  // Nothing has reported the end of the show, so it stays in progress.
  EXPECT_TRUE(c->ActivationInProgress());
  c->SetActive(false);
  c->SetActive(false);
  EXPECT_EQ(events.change, 2);
  // One entry each for creation, show and hide; the repeated calls add none. No end of a hide was
  // reported, so no `deactivationEnd` appears either.
  EXPECT_EQ(c->calls, (std::vector<std::string>{"change:off", "change:on", "change:off"}));
}

TEST_F(ActivationTest, DelaysDeferChangesAndAHideDoesNotCancelAPendingShow) {
  auto* c = Make<TestController>("Panel");
  c->activeDelay = 0.5f;
  c->deactiveDelay = 0.2f;
  Wake(c);  // the designer state (off) goes through with its delay
  // 15 frames are 0.3 s, past the 0.2 s hide delay, so the starting state has been applied before
  // the show is requested.
  Frames(15);
  ASSERT_FALSE(c->gameObject()->activeSelf());

  c->SetActive(true);
  // The show is pending, so the state is still off: the hide request asks
  // for the current state and changes nothing, and the show still comes.
  c->SetActive(false);
  EXPECT_FALSE(c->HidePending());
  Frames(20);  // 0.4 s
  EXPECT_FALSE(c->Active());
  Frames(10);  // 0.6 s
  EXPECT_TRUE(c->Active());
  EXPECT_TRUE(c->gameObject()->activeSelf());

  // A hide waits its own 0.2 s.
  c->SetActive(false);
  // 5 frames are 0.1 s, too early for the hide; the 6 that follow make 0.22 s, just past its
  // delay.
  Frames(5);
  EXPECT_TRUE(c->Active());
  Frames(6);
  EXPECT_FALSE(c->Active());
  // The ignored hide request leaves no entry, so the second `change:off` belongs to the later
  // hide.
  EXPECT_EQ(c->calls, (std::vector<std::string>{"change:off", "change:on", "change:off"}));
}

TEST_F(ActivationTest, TheEndsOfShowAndHideAreReported) {
  auto* c = Make<TestController>("Panel");
  c->reportsHide = true;
  c->active = true;
  Wake(c);
  EventCounts events;
  events.Watch(*c);
  // Waking with `active` set counts as a show, so there is already an end to report.
  ASSERT_TRUE(c->ActivationInProgress());
  c->NotifyRuntimeActivationEnd();
  EXPECT_FALSE(c->ActivationInProgress());
  EXPECT_EQ(events.activationEnd, 1);

  c->SetActive(false);
  EXPECT_TRUE(c->DeactivationInProgress());
  EXPECT_TRUE(c->gameObject()->activeSelf()) << "the object waits for the end of its hide";
  // The report runs the controller's `OnDeactivationEnd`, and that hook is what switches the
  // object off here.
  c->NotifyRuntimeDeactivationEnd();
  EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_EQ(events.deactivationEnd, 1);
}

// A hub with three children that hide with animations.
class HubTest : public ActivationTest {
 protected:
  // Children are configured, woken and listed before the hub wakes, so the hub finds them all when
  // it applies its own shown state. `childrenReport` decides whether a child's hide stays open
  // until the test reports its end.
  void Build(int childCount, bool childrenReport) {
    hub = Make<ActivationControllerHub>("Hub");
    hub->active = true;
    for (int i = 0; i < childCount; ++i) {
      auto* child = Make<TestController>("Child", hub->transform());
      child->reportsHide = childrenReport;
      child->active = true;
      Wake(child);
      children.push_back(child);
      hub->controllers.push_back(child);
    }
    Wake(hub);
    events.Watch(*hub);
  }

  ActivationControllerHub* hub = nullptr;
  std::vector<TestController*> children;
  EventCounts events;
};

TEST_F(HubTest, SwitchesItsObjectOffOnlyAfterTheLastChildEndsItsHide) {
  Build(3, true);
  // The shows are finished first, so only the hides are left to wait for.
  for (auto* child : children) child->NotifyRuntimeActivationEnd();
  hub->SetActive(false);
  // After a hide starts, the count holds the children whose end is still awaited: 3 here, and 0
  // once the last has reported.
  EXPECT_EQ(hub->activatedChildrenCount, 3);
  for (int i = 0; i < 2; ++i) {
    children[static_cast<size_t>(i)]->NotifyRuntimeDeactivationEnd();
    EXPECT_TRUE(hub->gameObject()->activeSelf()) << "after child " << i;
  }
  EXPECT_EQ(events.deactivationEnd, 0);
  children[2]->NotifyRuntimeDeactivationEnd();
  EXPECT_FALSE(hub->gameObject()->activeSelf());
  EXPECT_EQ(events.deactivationEnd, 1);
  EXPECT_EQ(hub->activatedChildrenCount, 0);
}

TEST_F(HubTest, ALateReportAfterTheHubShowsAgainLeavesItOn) {
  Build(2, true);
  hub->SetActive(false);
  // No child has reported yet, so the hub's object never went off. The two reports that follow
  // belong to a hide the hub has given up, and must not complete it.
  hub->SetActive(true);
  for (auto* child : children) child->NotifyRuntimeDeactivationEnd();
  EXPECT_TRUE(hub->gameObject()->activeSelf());
  EXPECT_EQ(events.deactivationEnd, 0);
}

// Children that cannot report the end of a hide must not keep the hub on.
TEST_F(HubTest, CompletesItsHideWhenNoChildCanReport) {
  struct Case {
    const char* what;
    int children;
    bool report;
    bool hideChildrenFirst;
  };
  const Case cases[] = {
      {"no children", 0, false, false},
      {"a kind that never reports", 3, false, false},
      {"children already hidden", 3, true, true},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    // `Build` appends to this list, so pointers from the previous case have to go first.
    children.clear();
    // The subscriptions hold the address of `events`, so it is zeroed in place and not replaced by
    // another object.
    events = {};
    Build(c.children, c.report);
    if (c.hideChildrenFirst) {
      for (auto* child : children) {
        // These hides begin and end before the hub's, which leaves the hub no future report to
        // wait for.
        child->SetActive(false);
        child->NotifyRuntimeDeactivationEnd();
      }
    }
    hub->SetActive(false);
    // No frame runs after the request, so the hide has to complete inside the `SetActive` call.
    EXPECT_FALSE(hub->gameObject()->activeSelf()) << c.what;
    EXPECT_EQ(events.deactivationEnd, 1) << c.what;
  }
}

TEST_F(HubTest, ADelayedChildHideIsWaitedForAndCountsOnceDone) {
  Build(2, false);
  // Set after waking, so the delay touches only the hide below. Child 0 hides at once; child 1
  // needs 0.3 s, and the 20 frames give it 0.4 s.
  children[1]->deactiveDelay = 0.3f;
  hub->SetActive(false);
  EXPECT_TRUE(hub->gameObject()->activeSelf()) << "the delayed child has not hidden yet";
  Frames(20);
  EXPECT_FALSE(children[1]->Active());
  EXPECT_FALSE(hub->gameObject()->activeSelf());
  EXPECT_EQ(events.deactivationEnd, 1);
}

TEST_F(HubTest, FansTheFirstStateOutWithoutRunTimeChanges) {
  Build(2, true);
  hub->firstActive = true;
  hub->SetFirstActiveState(false);
  // These children would report the end of a normal hide, but a first state doesn't wait for them.
  EXPECT_FALSE(hub->gameObject()->activeSelf());
  for (auto* child : children) {
    EXPECT_EQ(child->calls.back(), "first:off");
    EXPECT_FALSE(child->Active());
  }
  // Both children are off, yet the count reads 2: it is no tally of the children that currently
  // show.
  EXPECT_EQ(hub->activatedChildrenCount, 2);
}

// The animator kind: the object stays on through its hide animation.
class AnimatorControllerTest : public ActivationTest {
 protected:
  // The animator is added and assigned while the object is still off, so it is in place when the
  // controller wakes. Without the end hook, nothing in the animator reports that a hide has
  // finished.
  ActivationController_Animator* Build(bool withEndHook = true) {
    auto* c = Make<ActivationController_Animator>("Screen");
    animator = c->gameObject()->AddComponent<engine::Animator>(HideController(0.3f, withEndHook));
    c->animator = animator;
    c->active = true;
    Wake(c);
    events.Watch(*c);
    return c;
  }
  engine::Animator* animator = nullptr;
  EventCounts events;
};

TEST_F(AnimatorControllerTest, AHideAnimatesOutThenSwitchesTheObjectOff) {
  auto* c = Build();
  Frames(5);
  c->SetActive(false);
  Frames(10);  // 0.2 s into a 0.3 s hide
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
  EXPECT_EQ(events.deactivationEnd, 0);
  // The total is now 0.4 s, so the 0.3 s clip has ended and entering "Hidden" has reported it.
  Frames(10);
  EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_EQ(events.deactivationEnd, 1);

  // A show switches it back on at once, from the animator's entry state.
  c->SetActive(true);
  EXPECT_TRUE(c->gameObject()->activeSelf());
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
}

TEST_F(AnimatorControllerTest, WithoutObjectControlTheTriggersAloneShowAndHide) {
  auto* c = Make<ActivationController_Animator>("Badge");
  animator = c->gameObject()->AddComponent<engine::Animator>(HideController(0.3f));
  c->animator = animator;
  // The object stays on while hidden, so the animator isn't restarted by reactivation and rests in
  // "Hidden". Only the "active" trigger leads from there to "Shown".
  c->controlObjectActivation = false;
  c->useActiveTrigger = true;
  c->disableAnimatorOnDeactivation = true;
  c->active = true;
  Wake(c);
  events.Watch(*c);
  Frames(2);
  c->SetActive(false);
  Frames(25);
  EXPECT_EQ(events.deactivationEnd, 1);
  EXPECT_TRUE(c->gameObject()->activeSelf()) << "the object is not this controller's to switch";
  EXPECT_FALSE(animator->enabled()) << "switched off once hidden";
  c->SetActive(true);
  // The animator must run again before it can act on the trigger, hence this check ahead of the
  // next frame.
  EXPECT_TRUE(animator->enabled());
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"))
      << "the active trigger left the hidden state";
}

TEST_F(AnimatorControllerTest, AHideThatCannotAnimateCompletesAtOnce) {
  struct Case {
    const char* what;
    bool endHook;
    bool disableAnimator;
  };
  const Case cases[] = {{"a disabled animator", true, true}, {"no hide-end hook", false, false}};
  for (const Case& k : cases) {
    engine::Engine::Reset();
    events = {};
    auto* c = Build(k.endHook);
    Frames(2);
    if (k.disableAnimator) animator->SetEnabled(false);
    // Neither case could ever deliver a report: a disabled animator doesn't advance, and a missing
    // hook says nothing. Waiting would leave the object on for good.
    c->SetActive(false);
    EXPECT_FALSE(c->gameObject()->activeSelf()) << k.what;
    EXPECT_EQ(events.deactivationEnd, 1) << k.what;
  }
}

TEST_F(AnimatorControllerTest, AHubOfAnimatedScreensWaitsForTheirHideAnimations) {
  auto* hub = Make<ActivationControllerHub>("Hub");
  hub->active = true;
  std::vector<ActivationController_Animator*> screens;
  for (int i = 0; i < 2; ++i) {
    auto* c = Make<ActivationController_Animator>("Screen", hub->transform());
    // The hides last 0.1 s and 0.3 s, so after 0.2 s exactly one screen has finished.
    c->animator = c->gameObject()->AddComponent<engine::Animator>(
        HideController(0.1f + 0.2f * static_cast<float>(i)));
    c->active = true;
    Wake(c);
    hub->controllers.push_back(c);
    screens.push_back(c);
  }
  // An inactive animator cannot report: that child is not waited for.
  auto* idle = Make<ActivationController_Animator>("Idle", hub->transform());
  // At 5 s, this hide would keep the hub on far beyond the test's 0.4 s if the hub waited for it.
  idle->animator = idle->gameObject()->AddComponent<engine::Animator>(HideController(5));
  idle->active = true;
  Wake(idle);
  hub->controllers.push_back(idle);
  Wake(hub);
  Frames(2);
  idle->animator->SetEnabled(false);

  hub->SetActive(false);
  Frames(10);  // 0.2 s: the first screen is done, the second still hiding
  EXPECT_FALSE(screens[0]->gameObject()->activeSelf());
  EXPECT_TRUE(screens[1]->gameObject()->activeSelf());
  EXPECT_TRUE(hub->gameObject()->activeSelf());
  Frames(10);
  EXPECT_FALSE(hub->gameObject()->activeSelf());
}

}  // namespace
}  // namespace presentation_test
