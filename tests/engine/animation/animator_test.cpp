/*
 * Drives animators through engine frames and checks the poses, state changes, hooks and events
 * that result. The usual test builds a controller in code, puts an animator on a new object, lets
 * time pass with frames or evaluates with no time passing, then reads the object's transform. The
 * helper clips write local x, so that one number tells which state is playing and how far it has
 * come. Curves are bound to their targets when the animator is added, so children, components and
 * registered properties that a clip needs must exist before that. Hooks and event handlers run
 * inside the animator's update and report through variables the test owns.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_bindings.h"
#include "engine/animation/animation_event_handlers.h"
#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// A clip moving x from 0 to 10 over one second.
std::shared_ptr<AnimationClip> SlideClip(bool loop = false, const std::string& path = "") {
  auto clip = std::make_shared<AnimationClip>("Slide", loop);
  // Rising by 10 per second makes x ten times the clip time, so 0.75 s reads as 7.5. An empty path
  // means the animator's own object; a name such as "Panel/Icon" leads down to a child.
  clip->SetCurve(path, "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
  return clip;
}

std::shared_ptr<AnimationClip> HoldClip(const std::string& name, float x) {
  auto clip = std::make_shared<AnimationClip>(name);
  // The constant curve still spans one second, which gives the state a length. Exit times and
  // normalized times in the tests below rest on that.
  clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Constant(0, 1, x));
  return clip;
}

class AnimatorTest : public testing_support::EngineTest {
 protected:
  // The object is active, so the animator is initialized and its curves are bound before this
  // returns; a test that counts binding warnings must start its capture earlier. The out argument
  // may be null when a test needs only the animator.
  Animator* MakeAnimator(std::shared_ptr<AnimatorController> controller,
                         GameObject** out = nullptr) {
    GameObject* go = GameObject::Create("Animated");
    if (out) *out = go;
    return go->AddComponent<Animator>(std::move(controller));
  }
};

TEST_F(AnimatorTest, PlayAtHalfEvaluatesTheClipAtHalfAndTimeMovesOnFromThere) {
  auto controller = std::make_shared<AnimatorController>();
  // Idle is added first and is therefore the entry state. Its -1 would show if Play had not taken
  // effect.
  controller->AddState("Idle", HoldClip("Idle", -1));
  controller->AddState("Slide", SlideClip());
  GameObject* go = nullptr;
  Animator* animator = MakeAnimator(controller, &go);

  // The last argument is normalized time, a fraction of the clip and not seconds. EvaluateNow then
  // applies it without moving on, so x is 5 and the normalized time still 0.5.
  animator->Play("Slide", 0, 0.5f);
  animator->EvaluateNow();
  EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-4f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Slide"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);

  // A quarter second later (the system advances it after Update).
  Frames(5, 0.05f);
  EXPECT_NEAR(go->transform()->localPosition().x, 7.5f, 1e-3f);
  // A clip that does not loop holds its last pose.
  for (int i = 0; i < 10; ++i) Engine::Frame(0.1f);
  EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-4f);
  // Only the pose stops at the end of the clip. The state's own time goes on, here to 0.5 + 0.25 +
  // 1.0 = 1.75.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, EvaluateNowAppliesTheEntryPoseInTheSameFrame) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Shown", HoldClip("Shown", 3));
  GameObject* go = nullptr;
  Animator* animator = MakeAnimator(controller, &go);
  EXPECT_TRUE(animator->isInitialized());
  // Adding the animator prepares it but writes no pose, so x is still the object's own 0 until the
  // evaluation below.
  EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
  animator->EvaluateNow();
  EXPECT_EQ(go->transform()->localPosition().x, 3.0f);
}

// Records what the frame sees, to show the pose lands between Update and
// LateUpdate.
struct PoseProbe : Behaviour {
  std::vector<float> seenInUpdate;
  std::vector<float> seenInLateUpdate;
  void Update() override { seenInUpdate.push_back(transform()->localPosition().x); }
  void LateUpdate() override { seenInLateUpdate.push_back(transform()->localPosition().x); }
};

TEST_F(AnimatorTest, TheSystemAdvancesAnimatorsAfterUpdateAndBeforeLateUpdate) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Slide", SlideClip());
  GameObject* go = nullptr;
  MakeAnimator(controller, &go);
  auto* probe = go->AddComponent<PoseProbe>();
  // The first frame already counts its 0.1 s: Update still sees 0 and LateUpdate sees 1. In the
  // second frame Update sees the 1 left from before and LateUpdate sees 2, so Update code works
  // with the pose of the previous frame.
  Engine::Frame(0.5f / 5);  // 0.1 s
  Engine::Frame(0.1f);
  ASSERT_EQ(probe->seenInUpdate.size(), 2u);
  EXPECT_NEAR(probe->seenInUpdate[0], 0.0f, 1e-4f);
  EXPECT_NEAR(probe->seenInLateUpdate[0], 1.0f, 1e-4f);
  EXPECT_NEAR(probe->seenInUpdate[1], 1.0f, 1e-4f);
  EXPECT_NEAR(probe->seenInLateUpdate[1], 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionOnceAndIsConsumed) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("jiggle", AnimatorControllerParameterType::Trigger);
  // A transition names its target, which need not have been added yet: "Jiggle" comes only after
  // this. Both states wait for the same trigger, so one that was not used up would send the
  // animator straight back.
  controller->AddState("Idle", HoldClip("Idle", 0))
      .AddTransition("Jiggle")
      .AddCondition(AnimatorConditionMode::If, "jiggle");
  controller->AddState("Jiggle", HoldClip("Jiggle", 1))
      .AddTransition("Idle")
      .AddCondition(AnimatorConditionMode::If, "jiggle");
  GameObject* go = nullptr;
  Animator* animator = MakeAnimator(controller, &go);

  animator->SetTrigger("jiggle");
  EXPECT_TRUE(animator->GetBool("jiggle"));
  // One frame is enough both to take the transition and to write the new state's pose.
  Engine::Frame(0.02f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jiggle"));
  EXPECT_EQ(go->transform()->localPosition().x, 1.0f);
  EXPECT_FALSE(animator->GetBool("jiggle"));
  // Consumed: the way back, which wants the same trigger, is not taken.
  for (int i = 0; i < 5; ++i) Engine::Frame(0.02f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jiggle"));
  // A reset trigger takes nothing.
  animator->SetTrigger("jiggle");
  animator->ResetTrigger("jiggle");
  Engine::Frame(0.02f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jiggle"));
}

TEST_F(AnimatorTest, ConditionsOnFloatsIntsAndBoolsAndExitTimes) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("speed", AnimatorControllerParameterType::Float);
  controller->AddParameter("lane", AnimatorControllerParameterType::Int);
  controller->AddParameter("open", AnimatorControllerParameterType::Bool);
  controller->AddState("A", HoldClip("A", 0))
      .AddTransition("B")
      .AddCondition(AnimatorConditionMode::Greater, "speed", 0.5f);
  controller->AddState("B", HoldClip("B", 1))
      .AddTransition("C")
      .AddCondition(AnimatorConditionMode::Equals, "lane", 2);
  {
    // Exit time is a fraction of the state's length, so 0.5 means half a second in this one-second
    // clip. It is required in addition to the condition: the bool alone does not let C go.
    AnimatorStateTransition& t = controller->AddState("C", HoldClip("C", 2)).AddTransition("D");
    t.AddCondition(AnimatorConditionMode::If, "open");
    t.hasExitTime = true;
    t.exitTime = 0.5f;
  }
  controller->AddState("D", HoldClip("D", 3));
  Animator* animator = MakeAnimator(controller);
  auto at = [&](const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); };

  // Greater is strict: a speed of exactly 0.5 keeps the animator in A, and 0.6 lets it go.
  animator->SetFloat("speed", 0.5f);
  Engine::Frame(0.1f);
  EXPECT_TRUE(at("A"));
  animator->SetFloat("speed", 0.6f);
  Engine::Frame(0.1f);
  EXPECT_TRUE(at("B"));
  animator->SetInteger("lane", 1);
  Engine::Frame(0.1f);
  EXPECT_TRUE(at("B"));
  animator->SetInteger("lane", 2);
  Engine::Frame(0.1f);
  EXPECT_TRUE(at("C"));
  // The bool holds, but C leaves only as it passes half its length.
  animator->SetBool("open", true);
  // The frame that entered C gave it no time of its own, so three frames make 0.3 and six make
  // 0.6. The sums stay well away from 0.5, where rounding could decide the result.
  Frames(3, 0.1f);  // C at 0.3 of its length
  EXPECT_TRUE(at("C"));
  Frames(3, 0.1f);  // 0.6: half its length passed
  EXPECT_TRUE(at("D"));
}

// Appends "enter", "update" and "exit" with the state's name to a shared list.
struct RecordingHook : StateMachineBehaviour {
  // Both states' hooks append to the same list, so the order of calls across the two states is
  // recorded as well as the order within one.
  std::shared_ptr<std::vector<std::string>> log;
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
    log->push_back("enter " + std::string(info.name));
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override {
    log->push_back("update " + std::string(info.name));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
    log->push_back("exit " + std::string(info.name));
  }
};

TEST_F(AnimatorTest, HooksRunEnterThenUpdateThenExitAndEachAnimatorHasItsOwn) {
  auto log = std::make_shared<std::vector<std::string>>();
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("go", AnimatorControllerParameterType::Trigger);
  {
    AnimatorState& idle = controller->AddState("Idle", HoldClip("Idle", 0));
    idle.AddTransition("Run").AddCondition(AnimatorConditionMode::If, "go");
    // The callback sets up the hook with its own shared pointer to the list. Without it the hook's
    // log would be null when the first state is entered.
    idle.AddBehaviour<RecordingHook>([log](RecordingHook& h) { h.log = log; });
  }
  controller->AddState("Run", HoldClip("Run", 1))
      .AddBehaviour<RecordingHook>([log](RecordingHook& h) { h.log = log; });
  Animator* animator = MakeAnimator(controller);

  Engine::Frame(0.02f);
  Engine::Frame(0.02f);
  animator->SetTrigger("go");
  Engine::Frame(0.02f);
  // Entering a state also updates it in the same frame. In the frame with the trigger Idle gets no
  // further update: it exits, then Run enters and is updated.
  const std::vector<std::string> expected = {"enter Idle", "update Idle", "update Idle",
                                             "exit Idle",  "enter Run",   "update Run"};
  EXPECT_EQ(*log, expected);

  // Play restarts a state already playing: it exits and enters again.
  log->clear();
  animator->Play("Run");
  animator->EvaluateNow();
  const std::vector<std::string> restarted = {"exit Run", "enter Run", "update Run"};
  EXPECT_EQ(*log, restarted);

  GameObject* other = GameObject::Create("Other");
  Animator* second = other->AddComponent<Animator>(controller);
  second->EvaluateNow();
  // Both animators play the same controller, yet each holds its own hook object, so what a hook
  // stores in its fields belongs to one animator. The list alone is shared, because the test hands
  // it to them.
  EXPECT_NE(second->GetBehaviour<RecordingHook>(), animator->GetBehaviour<RecordingHook>());
}

// A hook that disables its animator on entry, as screens do once hidden.
struct DisableOnEnter : StateMachineBehaviour {
  // The new state is already current when this hook runs, so the nested evaluation writes Hidden's
  // pose of -4. It must not enter the state again, or the hook would call itself without end.
  // Disabling comes last, so that the pose is in place before the animator stops.
  void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
    animator.EvaluateNow();  // the pose of the state it lands in, first
    animator.SetEnabled(false);
  }
};

TEST_F(AnimatorTest, AHookMayEvaluateAndDisableItsAnimatorFromInsideTheUpdate) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("hide", AnimatorControllerParameterType::Trigger);
  controller->AddState("Shown", HoldClip("Shown", 1))
      .AddTransition("Hidden")
      .AddCondition(AnimatorConditionMode::If, "hide");
  controller->AddState("Hidden", HoldClip("Hidden", -4)).AddBehaviour<DisableOnEnter>();
  GameObject* go = nullptr;
  Animator* animator = MakeAnimator(controller, &go);
  Engine::Frame(0.02f);
  animator->SetTrigger("hide");
  Engine::Frame(0.02f);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(go->transform()->localPosition().x, -4.0f);
  // Disabled: no longer advanced by the system.
  go->transform()->SetLocalPosition({7, 0, 0});
  Engine::Frame(0.02f);
  // The 7 set by hand is still there after a frame; an animator that was still running would have
  // written -4 again.
  EXPECT_EQ(go->transform()->localPosition().x, 7.0f);
}

TEST_F(AnimatorTest, AnEventFiresOncePerLoopWithItsArgument) {
  auto clip = SlideClip(/*loop=*/true);
  AnimationEvent e;
  // The time is in seconds within the clip. In this one-second loop the event comes round at 0.5,
  // 1.5, 2.5 and so on.
  e.time = 0.5f;
  e.functionName = "Step";
  e.intParameter = 7;
  clip->AddEvent(e);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Walk", clip);
  Animator* animator = MakeAnimator(controller);
  // Storing the argument of each call checks the number of calls and their content together.
  std::vector<int> received;
  animator->AddEventHandler("Step",
                            [&](const AnimationEvent& ev) { received.push_back(ev.intParameter); });

  // 0.1 s frames for 3.2 s: the event time is passed at 0.5, 1.5 and 2.5.
  for (int i = 0; i < 32; ++i) Engine::Frame(0.1f);
  EXPECT_EQ(received, (std::vector<int>{7, 7, 7}));
  // A frame spanning two loops fires it twice.
  received.clear();
  Engine::Frame(0.1f);      // 3.3 s
  // Advance moves this animator by itself, without a frame, so a single step can be longer than
  // the clip. Events passed in every loop on the way must still fire.
  animator->Advance(2.0f);  // to 5.3 s: passes 3.5 and 4.5
  EXPECT_EQ(received.size(), 2u);
}

// A component receiving events through the registry of named handlers.
struct FootstepCounter : Behaviour {
  int steps = 0;
  std::string lastSurface;
};

TEST_F(AnimatorTest, EventsReachRegisteredComponentHandlersAndUnhandledOnesWarn) {
  // The handler is registered for a function name and a component type, and it is given the
  // component found on the animated object. No handler is added to the animator itself.
  AnimationEventHandlers::Register<FootstepCounter>(
      "Footstep", [](FootstepCounter& c, const AnimationEvent& e) {
        ++c.steps;
        c.lastSurface = e.stringParameter;
      });
  auto clip = std::make_shared<AnimationClip>("Once");
  // This clip has events but no curves to give it a length, so the length is set by hand to reach
  // past the event at 0.75 s.
  clip->SetLength(1);
  AnimationEvent step;
  step.time = 0.25f;
  step.functionName = "Footstep";
  step.stringParameter = "stone";
  clip->AddEvent(step);
  AnimationEvent stray;
  stray.time = 0.75f;
  stray.functionName = "NobodyListens";
  clip->AddEvent(stray);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Once", clip);
  GameObject* go = nullptr;
  MakeAnimator(controller, &go);
  // The counter is added after the animator and still receives the event, so the receiver need not
  // exist when the animator is created.
  auto* counter = go->AddComponent<FootstepCounter>();

  ScopedLogCapture capture;
  // Twenty frames make 2 s, twice the clip's length. A looping clip would have given two steps and
  // two warnings.
  for (int i = 0; i < 20; ++i) Engine::Frame(0.1f);
  EXPECT_EQ(counter->steps, 1);  // not looping: once
  EXPECT_EQ(counter->lastSurface, "stone");
  EXPECT_EQ(capture.Count(LogLevel::Warning, "'NobodyListens' has no receiver"), 1);
}

TEST_F(AnimatorTest, ANegativeSpeedPlaysBackwardsAndReachesTheStart) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("speed", AnimatorControllerParameterType::Float);
  // The default keeps the state moving if nobody sets the parameter. It multiplies the state's
  // speed, so a default of 0 would hold the clip still.
  controller->FindParameter("speed")->defaultFloat = 1;
  AnimationEvent atStart;
  atStart.time = 0.1f;
  atStart.functionName = "NearStart";
  auto clip = SlideClip();
  clip->AddEvent(atStart);
  AnimatorState& state = controller->AddState("Slide", clip);
  state.speed = 2;
  state.speedParameter = "speed";
  GameObject* go = nullptr;
  Animator* animator = MakeAnimator(controller, &go);
  int nearStart = 0;
  animator->AddEventHandler("NearStart", [&](const AnimationEvent&) { ++nearStart; });

  // Playing backwards has to begin at the end, so the state starts at normalized time 1, where x
  // is 10.
  animator->Play("Slide", 0, 1);
  animator->SetFloat("speed", -0.5f);  // 2 x -0.5: backwards at the clip's own pace
  animator->EvaluateNow();
  EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-4f);
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  // The state's own speed and the parameter are reported apart: 2 and -0.5, which multiply to -1.
  EXPECT_FLOAT_EQ(info.speed * info.speedMultiplier, -1.0f);
  Frames(5, 0.05f);
  EXPECT_NEAR(go->transform()->localPosition().x, 7.5f, 1e-3f);
  for (int i = 0; i < 10; ++i) Engine::Frame(0.1f);
  // After 0.25 s backwards x was 7.5. Another full second takes the time to about 1 - 1.25 =
  // -0.25, while the pose stops at the clip's start. The event at 0.1 s is passed once on the way.
  EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-4f);
  EXPECT_LE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_EQ(nearStart, 1);  // events fire on the way back too, once
}

TEST_F(AnimatorTest, CrossFadeBlendsThePosesAndEndsInTheDestination) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Left", HoldClip("Left", 0));
  controller->AddState("Right", HoldClip("Right", 10));
  GameObject* go = nullptr;
  Animator* animator = MakeAnimator(controller, &go);
  // A frame in Left comes first, so that the fade has a playing state to start from.
  Engine::Frame(0.1f);
  // The duration is in seconds and not in fractions of a state. After two frames 0.2 of 0.4 s have
  // passed, so both states weigh one half: 0 x 0.5 + 10 x 0.5 = 5.
  animator->CrossFadeInFixedTime("Right", 0.4f);
  Frames(2, 0.1f);
  EXPECT_TRUE(animator->IsInTransition(0));
  // While the fade runs, the destination counts as the next state; once it ends, the same state is
  // reported as the current one.
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Right"));
  EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-3f);
  Frames(2, 0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Right"));
  EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, ChildPathsActiveFlagsEulerAnglesAndRegisteredFloatProperties) {
  struct Glow : Behaviour {
    float intensity = 0;
  };
  // Registration gives the animator a way to read and write a field of a type it does not know. It
  // must come before the animator is added, since that is when the curves look up their targets.
  AnimationBindings::Register<Glow>(
      "Glow", "intensity", [](const Glow& g) { return g.intensity; },
      [](Glow& g, float v) { g.intensity = v; });
  auto clip = std::make_shared<AnimationClip>("Pop");
  clip->SetCurve("Panel/Icon", "Transform", "localEulerAngles.z",
                 AnimationCurve::Linear(0, 0, 1, 90));
  clip->SetCurve("Panel/Icon", "Transform", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3));
  // The huge tangents on both sides of the key at 0.5 turn the curve into a step: it stays at 0
  // until then and is 1 afterwards. A flag needs such a jump, where a sloped curve would pass
  // through values that are neither on nor off.
  clip->SetCurve(
      "Badge", "GameObject", "active",
      AnimationCurve({Keyframe(0, 0, 0, 1e30f), Keyframe(0.5f, 1, 1e30f, 0), Keyframe(1, 1)}));
  clip->SetCurve("Badge", "Glow", "intensity", AnimationCurve::Linear(0, 0, 1, 2));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Pop", clip);

  // The whole tree and the Glow component exist before the animator is added, so the paths
  // "Panel/Icon" and "Badge" can be found.
  GameObject* root = GameObject::Create("Screen");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* icon = GameObject::Create("Icon", panel->transform());
  GameObject* badge = GameObject::Create("Badge", root->transform());
  auto* glow = badge->AddComponent<Glow>();
  Animator* animator = root->AddComponent<Animator>(controller);

  animator->Play("Pop", 0, 0.25f);
  animator->EvaluateNow();
  // At a quarter of the clip the angle is 90 x 0.25 = 22.5, the scale 1 + 2 x 0.25 = 1.5 and the
  // glow 2 x 0.25 = 0.5. The badge is switched off at this point, and its glow is animated all the
  // same.
  EXPECT_NEAR(icon->transform()->localEulerAngles().z, 22.5f, 1e-3f);
  EXPECT_NEAR(icon->transform()->localScale().y, 1.5f, 1e-4f);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_NEAR(glow->intensity, 0.5f, 1e-4f);
  animator->Play("Pop", 0, 0.75f);
  animator->EvaluateNow();
  // The badge was inactive, and the animator still reaches it to switch it on again. A binding
  // that saw only active children would leave it off for good.
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_NEAR(glow->intensity, 1.5f, 1e-4f);
  EXPECT_NEAR(icon->transform()->localEulerAngles().z, 67.5f, 1e-3f);
}

TEST_F(AnimatorTest, MissingTargetsAndUnknownNamesWarnAndChangeNothing) {
  auto clip = std::make_shared<AnimationClip>("Broken");
  // These three curves fail in different ways: a child that does not exist, a component that does
  // not exist, and a property that Transform does not have. Each gets a warning of its own.
  clip->SetCurve("NoSuchChild", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("", "NoSuchComponent", "alpha", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("", "Transform", "localPosition.w", AnimationCurve::Linear(0, 0, 1, 1));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Broken", clip);
  ScopedLogCapture capture;
  GameObject* go = nullptr;
  Animator* animator = MakeAnimator(controller, &go);
  // The warnings are there before anything is evaluated, because binding happens as the animator
  // is added. For that reason the capture is opened first.
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Animator : Bind :"), 3);
  animator->Play("Nowhere");
  animator->SetTrigger("nothing");
  animator->EvaluateNow();
  // An unknown state name does not disturb what is playing: the animator stays in its entry state,
  // although none of that state's curves found a target.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Broken"));
  EXPECT_TRUE(capture.Contains("Animator : Play : state 'Nowhere' could not be found"));
  EXPECT_TRUE(capture.Contains("Animator : SetTrigger : parameter 'nothing' does not exist"));
  EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
}

TEST_F(AnimatorTest, SwitchingTheObjectOffRestartsFromTheEntryStateButDisablingOnlyPauses) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("go", AnimatorControllerParameterType::Bool);
  controller->AddState("Idle", HoldClip("Idle", 0))
      .AddTransition("Slide")
      .AddCondition(AnimatorConditionMode::If, "go");
  controller->AddState("Slide", SlideClip());
  GameObject* go = nullptr;
  Animator* animator = MakeAnimator(controller, &go);
  animator->SetBool("go", true);
  // The first frame takes the transition and leaves Slide at time 0; the second moves it to 0.1.
  Engine::Frame(0.1f);
  Engine::Frame(0.1f);
  ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Slide"));

  animator->SetEnabled(false);
  Engine::Frame(0.1f);
  animator->SetEnabled(true);
  // The frame that passed while the animator was disabled added nothing, so the time is still 0.1,
  // and the parameter kept its value.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
  EXPECT_TRUE(animator->GetBool("go"));

  go->SetActive(false);
  // Switching the object off and on puts the parameters back to their defaults as well. Had "go"
  // stayed true, the next update would leave Idle at once.
  go->SetActive(true);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(animator->GetBool("go"));
}

TEST_F(AnimatorTest, UnscaledAnimatorsMoveWhileTheGameIsPaused) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Slide", SlideClip());
  GameObject* scaledObject = nullptr;
  GameObject* unscaledObject = nullptr;
  MakeAnimator(controller, &scaledObject);
  // The two animators share a controller and differ only in this setting, so any difference in
  // movement comes from it.
  MakeAnimator(controller, &unscaledObject)->updateMode = AnimatorUpdateMode::UnscaledTime;
  // A time scale of 0 leaves scaled animators with no time to advance. The unscaled one still gets
  // 2 x 0.05 = 0.1 s, which moves x to 1.
  Time::SetTimeScale(0);
  Engine::Frame(0.05f);
  Engine::Frame(0.05f);
  EXPECT_EQ(scaledObject->transform()->localPosition().x, 0.0f);
  EXPECT_NEAR(unscaledObject->transform()->localPosition().x, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, DestroyedAnimatorsLeaveTheSystem) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Slide", SlideClip());
  GameObject* go = nullptr;
  MakeAnimator(controller, &go);
  Engine::Frame(0.02f);
  // The count of 1 is checked first, so the 0 at the end shows that the animator was removed and
  // not that it had never been registered.
  EXPECT_EQ(Scene::Active().System<AnimationSystem>().animatorCount(), 1);
  Destroy(go);
  // Destroy does not have to take effect at once, so frames are run before counting again.
  Engine::Frame(0.02f);
  Engine::Frame(0.02f);
  EXPECT_EQ(Scene::Active().System<AnimationSystem>().animatorCount(), 0);
}

}  // namespace

namespace {

using namespace engine;

TEST_F(AnimatorTest, EngineBindingsAnimateInterfaceColoursGroupOpacityAndOwnRendererMaterials) {
  auto clip = std::make_shared<AnimationClip>("FadeIn");
  clip->SetCurve("", "Image", "color.a", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 1, 1, 0.5f));
  clip->SetCurve("", "RectTransform", "anchoredPosition.y", AnimationCurve::Linear(0, -200, 1, 0));
  // This curve goes through the renderer to its material, which another object uses too; the last
  // checks of this test depend on that.
  clip->SetCurve("Pad", "MeshRenderer", "material.color.g", AnimationCurve::Linear(0, 0, 1, 1));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("FadeIn", clip);

  GameObject* screen = GameObject::Create("Screen");
  auto* rect = screen->AddComponent<ui::RectTransform>();
  auto* image = screen->AddComponent<ui::Image>();
  auto* group = screen->AddComponent<ui::CanvasGroup>();
  GameObject* pad = GameObject::Create("Pad", screen->transform());
  GameObject* otherPad = GameObject::Create("OtherPad");
  // Both pads are given this one material. Writing the animated colour straight into it would tint
  // the other pad as well.
  auto shared = Material::Create("PadLook", Color::white());
  MeshRenderer* padRenderer = AddPrimitiveRenderer(pad, PrimitiveType::Cube, shared);
  AddPrimitiveRenderer(otherPad, PrimitiveType::Cube, shared);

  ScopedLogCapture capture;
  // The rectangle, image, group and child renderer are all in place by now, so the four curves
  // find their targets, and the capture is already open to prove it.
  Animator* animator = screen->AddComponent<Animator>(controller);
  animator->Play("FadeIn", 0, 0.5f);
  animator->EvaluateNow();
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Animator : Bind"), 0);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
  // The alpha runs from 1 down to 0.5, so halfway it is 0.75; the position is halfway from -200 to
  // 0.
  EXPECT_NEAR(group->alpha, 0.75f, 1e-5f);
  EXPECT_NEAR(rect->anchoredPosition().y, -100.0f, 1e-3f);
  // By now the pad's renderer holds a material of its own, with green at 0.5. That is why the test
  // asks the renderer for it instead of reading the one it was created with.
  EXPECT_NEAR(padRenderer->sharedMaterial()->color.g, 0.5f, 1e-5f);
  EXPECT_EQ(shared->color, Color::white());  // the look other pads share is untouched
}

}  // namespace
