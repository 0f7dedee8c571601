/*
 * These tests cover the activator, which shows one group of objects, components and controllers by
 * index, and the smaller parts that drive activators or animators. The activator tests share three
 * groups and read the result as a string of digits, such as "100" when only the first group shows.
 * The remaining tests build their own objects: a link and a toggle that set an activator's index,
 * a drawer that plays forward and backward, and components that switch an animator on or off.
 * Settings are mostly made on an inactive object, because waking it applies them.
 */
#include "presentation/activator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "activation_fixture.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"
#include "presentation/activate_animator_on_enable.h"
#include "presentation/activation_controller_activator_link.h"
#include "presentation/activation_controller_animator_control_enable.h"
#include "presentation/activation_controller_animator_play_and_reverse.h"
#include "presentation/activation_controller_animator_slave.h"
#include "presentation/deactivate_animator_on_state_enter.h"
#include "presentation/toggle_button_control_activator.h"

namespace presentation_test {
namespace {

using Stepdash::Activator;

// A component to switch; any behaviour will do.
class Marker : public engine::Behaviour {};

// Three groups, each with its own object and controller, all sharing one component.
class ActivatorTest : public ActivationTest {
 protected:
  void SetUp() override {
    ActivationTest::SetUp();
    activator = Make<Activator>("Screens");
    shared = activator->gameObject()->AddComponent<Marker>();
    activator->activationGroups.resize(3);
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Object");
      objects.push_back(object);
      auto* c = Make<TestController>("Controller");
      Wake(c);
      controllers.push_back(c);
      Stepdash::ActivationGroup& g = activator->activationGroups[static_cast<size_t>(i)];
      g.objects.push_back(object);
      // All three groups hold the same component, so hiding one group can clash with showing
      // another.
      g.components.push_back(shared);
      g.activationControllers.push_back(c);
    }
    // Waking comes last because the activator applies its stored index then, and the groups must
    // already be filled.
    Wake(activator);
  }

  // Which groups show, as a string of 0 and 1 per group.
  std::string Shown() const {
    std::string out;
    for (size_t i = 0; i < objects.size(); ++i) {
      const bool on = objects[i]->activeSelf();
      // Object and controller of a group must agree, so each call also checks that the two paths
      // didn't drift apart.
      EXPECT_EQ(on, controllers[i]->Active()) << "group " << i;
      out += on ? '1' : '0';
    }
    return out;
  }

  Activator* activator = nullptr;
  Marker* shared = nullptr;
  std::vector<engine::GameObject*> objects;
  std::vector<TestController*> controllers;
};

TEST_F(ActivatorTest, StartsAsItsStoredIndexSaysWithoutAnimation) {
  // No frame has run: the stored index 0 is applied during waking, through the controllers'
  // first-state hook.
  EXPECT_EQ(Shown(), "100");
  EXPECT_EQ(controllers[0]->calls.back(), "first:on");
  EXPECT_EQ(controllers[1]->calls.back(), "first:off");
}

TEST_F(ActivatorTest, SwitchingGroupsKeepsTheSharedComponentEnabled) {
  // The sequence moves both up and down the list, so the shared component must survive whether the
  // group being hidden comes before or after the one being shown.
  for (int index : {1, 2, 0, 2}) {
    activator->SetSelectedIndex(index);
    EXPECT_EQ(activator->SelectedIndex(), index);
    EXPECT_TRUE(shared->enabled()) << "at index " << index;
  }
  EXPECT_EQ(Shown(), "001");
  EXPECT_EQ(controllers[2]->calls.back(), "change:on")
      << "run-time switches go through the controllers";
}

TEST_F(ActivatorTest, MinusOneHidesEveryGroupExceptFromIndexZero) {
  activator->SetSelectedIndex(-1);
  EXPECT_EQ(activator->SelectedIndex(), 0) << "-1 clamps to the stored 0: nothing happens";
  EXPECT_EQ(Shown(), "100");

  // From 2 the request is a real change: -1 clamps to 0, which differs from the stored 2. The
  // index is then stored as -1, unclamped, and matches no group.
  activator->SetSelectedIndex(2);
  activator->SetSelectedIndex(-1);
  EXPECT_EQ(activator->SelectedIndex(), -1);
  EXPECT_EQ(Shown(), "000");
  EXPECT_FALSE(shared->enabled());
}

TEST_F(ActivatorTest, IndexesBeyondTheGroupsClampAndForceCallsReapply) {
  // The clamped 7 is 2, which differs from the stored 0, so the call goes through but keeps the
  // raw 7. `SetFirstActiveState` below stores the clamped 2 instead.
  activator->SetSelectedIndex(7);
  EXPECT_EQ(activator->SelectedIndex(), 7);
  EXPECT_EQ(Shown(), "000") << "the stored 7 names no group";
  activator->SetFirstActiveState(7);
  EXPECT_EQ(activator->SelectedIndex(), 2);
  EXPECT_EQ(Shown(), "001");
  // Forcing a group on neither hides the others nor moves the index, so groups 0 and 2 show
  // together until `ForceReset` applies the stored 2 again.
  activator->ForceActive(0);
  EXPECT_EQ(Shown(), "101");
  activator->ForceReset();
  EXPECT_EQ(Shown(), "001");
}

TEST_F(ActivatorTest, FollowsTheAnimatedIndexEveryFrame) {
  activator->animateIndex = true;
  // The fraction is cut off, not rounded: 1.7 selects group 1.
  activator->animatedIndex = 1.7f;
  Frames(1);
  EXPECT_EQ(Shown(), "010");
  activator->animateIndex = false;
  activator->animatedIndex = 2;
  Frames(1);
  EXPECT_EQ(Shown(), "010");
}

TEST_F(ActivatorTest, ThingsToDeactivateFollowTheSelection) {
  engine::GameObject* cover = engine::GameObject::Create("Cover");
  engine::GameObject* hud = engine::GameObject::Create("Hud");
  // Group 0 and 1 both hide the hud; group 2 hides the cover.
  activator->activationGroups[0].objectsToDeactivate.push_back(hud);
  activator->activationGroups[1].objectsToDeactivate.push_back(hud);
  activator->activationGroups[2].objectsToDeactivate.push_back(cover);
  // The lists were filled after the activator woke, so the selection has to be applied again for
  // them to take effect.
  activator->ForceReset();
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_TRUE(cover->activeSelf());
  activator->SetSelectedIndex(1);
  EXPECT_FALSE(hud->activeSelf()) << "hiding group 0 must not bring back what group 1 switches off";
  activator->SetSelectedIndex(2);
  // Neither of the groups that hide the hud is selected any more, so it comes back.
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(ActivatorTest, ALinkCopiesTheSelectionAndAToggleChoosesOffOrOn) {
  auto* slave = Make<Activator>("Slave");
  slave->activationGroups.resize(2);
  engine::GameObject* on = engine::GameObject::Create("On");
  slave->activationGroups[1].objects.push_back(on);
  Wake(slave);
  // The slave starts at index 0, whose group is empty, so the object of group 1 is off.
  EXPECT_FALSE(on->activeSelf());

  auto* link = Make<Stepdash::ActivationController_Activator_Link>("Link");
  link->activator_master = activator;
  link->activator_slave = slave;
  Wake(link);
  // The master moves before the link is shown; showing the link is what copies the index across.
  activator->SetSelectedIndex(1);
  link->SetActive(true);
  EXPECT_EQ(slave->SelectedIndex(), 1);
  EXPECT_TRUE(on->activeSelf());

  auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<engine::ui::Toggle>();
  // Set before the control wakes, so that waking has an off value to pass on and moves the slave
  // from 1 to 0.
  toggle->SetIsOn(false);
  auto* control = Make<Stepdash::ToggleButton_ControlActivator>("Control");
  control->activator = slave;
  control->button = toggle;
  Wake(control);
  EXPECT_EQ(slave->SelectedIndex(), 0) << "the toggle's value at creation";
  toggle->SetIsOn(true);
  EXPECT_EQ(slave->SelectedIndex(), 1);
  // The toggle outlives the control, so the control must drop its subscription when destroyed.
  engine::DestroyImmediate(control->gameObject());
  toggle->SetIsOn(false);
  EXPECT_EQ(slave->SelectedIndex(), 1) << "no longer listening";
}

// A panel that slides open over 0.5 s and closes by playing backward.
std::shared_ptr<engine::AnimatorController> OpenController() {
  auto clip = std::make_shared<engine::AnimationClip>("Open");
  clip->SetCurve("", "Transform", "localPosition.x",
                 engine::AnimationCurve::Linear(0, 0, 0.5f, 10));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
  // The state's playback rate comes from the "speed" parameter, so a negative value runs the same
  // clip backward and no closing clip is needed.
  controller->AddState("Open", clip).speedParameter = "speed";
  return controller;
}

class PlayAndReverseTest : public ActivationTest {
 protected:
  void Build(bool reverse) {
    c = Make<Stepdash::ActivationController_Animator_PlayAndReverse>("Drawer");
    c->animator = c->gameObject()->AddComponent<engine::Animator>(OpenController());
    c->reverse = reverse;
    c->active = false;
    Wake(c);
    events.Watch(*c);
  }
  float X() const { return c->transform()->localPosition().x; }

  Stepdash::ActivationController_Animator_PlayAndReverse* c = nullptr;
  EventCounts events;
};

TEST_F(PlayAndReverseTest, PlaysForwardToShowAndTurnsAroundToHide) {
  // With `reverse` the show runs the clip from its end to its start. The expected times are the
  // same for both, because `EffectiveNormalizedTime` measures how far the show has come and not
  // the clip's own time.
  for (bool reverse : {false, true}) {
    engine::Engine::Reset();
    events = {};
    Build(reverse);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    c->SetActive(true);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    Frames(10);  // 0.2 s of 0.5
    EXPECT_EQ(events.activationEnd, 0) << reverse;
    EXPECT_NEAR(c->EffectiveNormalizedTime(), 0.4f, 0.05f) << reverse;

    // Halfway in, a hide plays back from where the show is.
    c->SetActive(false);
    Frames(5);
    EXPECT_TRUE(c->gameObject()->activeSelf()) << reverse;
    // 5 frames take back 0.1 s of the 0.5 s clip: 0.4 - 0.2 = 0.2.
    EXPECT_NEAR(c->EffectiveNormalizedTime(), 0.2f, 0.05f) << reverse;
    // Another 0.1 s would reach the start, so 0.2 s surely ends the hide.
    Frames(10);
    EXPECT_EQ(events.deactivationEnd, 1) << reverse;
    EXPECT_FALSE(c->gameObject()->activeSelf()) << reverse;
    // The show was interrupted, so its end is never reported.
    EXPECT_EQ(events.activationEnd, 0) << reverse;

    c->SetActive(true);
    Frames(30);
    EXPECT_EQ(events.activationEnd, 1) << reverse;
    EXPECT_FALSE(c->ActivationInProgress());
    EXPECT_NEAR(X(), reverse ? 0 : 10, 0.01f)
        << "the drawer's open pose is its clip's end or start";
  }
}

TEST_F(ActivationTest, ASlaveWaitsForItsMastersShowBeforeHiding) {
  auto* master = Make<TestController>("Master");
  Wake(master);
  auto* slave = Make<Stepdash::ActivationController_Animator_Slave>("Slave");
  slave->master = master;
  slave->active = true;
  Wake(slave);
  master->SetActive(true);
  ASSERT_TRUE(master->ActivationInProgress());
  slave->SetActive(false);
  EXPECT_TRUE(slave->gameObject()->activeSelf()) << "the master is still showing";
  // The held hide runs inside this report, without waiting for a frame.
  master->NotifyRuntimeActivationEnd();
  EXPECT_FALSE(slave->gameObject()->activeSelf());
  slave->SetActive(true);
  EXPECT_TRUE(slave->gameObject()->activeSelf());
  engine::DestroyImmediate(slave->gameObject());
  master->NotifyRuntimeActivationEnd();  // no listener left to call
}

TEST_F(ActivationTest, ControlEnableRunsTheAnimatorExactlyWhileActiveAndResetsItsPose) {
  auto* c = Make<Stepdash::ActivationController_Animator_ControlEnable>("Spinner");
  auto* animator = c->gameObject()->AddComponent<engine::Animator>(OpenController());
  c->animator = animator;
  c->resetOnDisable = true;
  c->resetState = "Open";
  c->active = true;
  Wake(c);
  // This controller only switches the animator, so the test sets the speed itself. After 0.2 s of
  // the 0.5 s clip, x is near 4.
  animator->SetFloat("speed", 1);
  Frames(10);
  EXPECT_GT(c->transform()->localPosition().x, 1);
  c->SetActive(false);
  EXPECT_FALSE(animator->enabled());
  // The animator is already disabled and no frame has run, so the start pose can't come from a
  // later update.
  EXPECT_NEAR(c->transform()->localPosition().x, 0, 1e-4f) << "the reset pose applies at once";
  c->SetActive(true);
  EXPECT_TRUE(animator->enabled());
}

TEST_F(ActivationTest, AnimatorSwitchesOnEnableAndOffOnAStateEnter) {
  auto clip = std::make_shared<engine::AnimationClip>("Idle");
  clip->SetLength(0.1f);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", clip).AddBehaviour<Stepdash::DeactivateAnimatorOnStateEnter>();
  engine::GameObject* go = engine::GameObject::Create("Badge");
  auto* animator = go->AddComponent<engine::Animator>(controller);
  Frames(2);
  EXPECT_FALSE(animator->enabled()) << "entering the resting state switched it off";
  // The component is added while the object is off, so switching the object on is what enables it.
  go->SetActive(false);
  go->AddComponent<Stepdash::ActivateAnimatorOnEnable>();
  go->SetActive(true);
  // Checked before a frame runs, since entering "Idle" again would switch the animator off once
  // more.
  EXPECT_TRUE(animator->enabled());
}

}  // namespace
}  // namespace presentation_test
