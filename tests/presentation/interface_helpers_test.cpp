/*
 * Runs small interface components on live scene objects: button and toggle bases, scaling helpers,
 * a colour follower, a pose reset, animator helpers and debug helpers. The tests build their
 * objects from scratch and then set the component off by adding it, switching its object, pressing
 * a control or running frames. Results are read back from transforms, image colours, the log or
 * recorded calls. Some components act as soon as they are added or enabled, so the order of
 * adding, setting and activating is part of what is tested.
 */
#include "presentation/interface_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activation_fixture.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"
#include "packages/uni_ui/menu_button.h"
#include "presentation/animator_helpers.h"
#include "presentation/debug_helpers.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using HelpersTest = testing_support::EngineTest;

// Writes its hooks into one list, so a single comparison checks their order as well as their
// number. Recording OnAwakeEnd too means that an unexpected call to it would show up as an extra
// entry.
class CountingButton : public UniUI::MenuButton {
 public:
  std::vector<std::string> calls;

 protected:
  void OnClick() override { calls.push_back("click"); }
  void OnAwake() override { calls.push_back("awake"); }
  void OnAwakeEnd() override { calls.push_back("end"); }
};

class RecordingToggle : public UniUI::ToggleButton {
 public:
  std::vector<bool> values;

 protected:
  void OnValueChange(bool value) override { values.push_back(value); }
};

TEST_F(HelpersTest, TheButtonAndToggleBasesForwardTheirControls) {
  GameObject* go = GameObject::Create("Button");
  auto* control = go->AddComponent<engine::ui::Button>();
  auto* button = go->AddComponent<CountingButton>();
  control->Press();
  control->Press();
  // Waking once more (the object switched off and on) does not listen twice.
  go->SetActive(false);
  go->SetActive(true);
  control->Press();
  // Copied before the button is destroyed, because the list is a member of the button and must not
  // be read through it afterwards.
  std::vector<std::string> calls = button->calls;
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "click", "click", "click"}));
  engine::DestroyImmediate(button);
  control->Press();
  EXPECT_EQ(calls.size(), 4u) << "no click after it went";

  GameObject* t = GameObject::Create("Toggle");
  auto* toggleControl = t->AddComponent<engine::ui::Toggle>();
  auto* toggle = t->AddComponent<RecordingToggle>();
  toggleControl->SetIsOn(!toggleControl->isOn());
  toggleControl->SetIsOn(!toggleControl->isOn());
  // After two flips the toggle is back at its starting value, so the first recorded value is the
  // opposite of the current one and the second equals it. Written this way the check holds
  // whichever state a toggle starts in.
  EXPECT_EQ(toggle->values, (std::vector<bool>{!toggleControl->isOn(), toggleControl->isOn()}));
}

TEST_F(HelpersTest, ScaleToMatchInferiorRatioShrinksOnlyNarrowerScreens) {
  struct Case {
    int width, height;
    float scale;
  };
  // The expected scale is the screen's width over height divided by that of 1080 x 1920, capped at
  // 1. For 1080 x 2400 that is 0.45 / 0.5625 = 0.8, and 720 x 1600 has the same ratio, so
  // resolution alone changes nothing. 1536 x 2048 gives 0.75, which is wider, and stays at 1.
  const Case cases[] = {
      {1080, 2400, 0.8f}, {1080, 1920, 1.0f}, {1536, 2048, 1.0f}, {720, 1600, 0.8f}};
  for (const Case& c : cases) {
    engine::Screen::SetNativeSize(c.width, c.height);
    GameObject* go = GameObject::Create("Layout");
    go->AddComponent<Stepdash::ScaleToMatchInferiorRatio>();
    EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-4f) << c.width << "x" << c.height;
    EXPECT_NEAR(go->transform()->localScale().y, c.scale, 1e-4f);
    EXPECT_EQ(go->transform()->localScale().z, 1);
  }
  // Following the screen every frame only when asked.
  engine::Screen::SetNativeSize(1080, 1920);
  GameObject* still = GameObject::Create("Still");
  still->AddComponent<Stepdash::ScaleToMatchInferiorRatio>();
  GameObject* follows = GameObject::Create("Follows");
  follows->AddComponent<Stepdash::ScaleToMatchInferiorRatio>()->updateEachFrame = true;
  // Both objects start at scale 1 on the 1080 x 1920 screen. Only the size changes here, so after
  // one frame a difference between them can come only from updateEachFrame.
  engine::Screen::SetNativeSize(1080, 2400);
  Frames(1);
  EXPECT_EQ(still->transform()->localScale().x, 1);
  EXPECT_NEAR(follows->transform()->localScale().x, 0.8f, 1e-4f);
}

TEST_F(HelpersTest, RoundedSquareImageKeepsTheCornersOnAnyRectangle) {
  struct Case {
    // The parent's two sides, and the factor passed on as roundedScale.
    float a, b, k;
    // The expected local scale: the shorter parent side over the sprite's 50, times the factor.
    // For 300 x 100 that is 100 / 50 * 1 = 2 on both axes. Using one value for both axes is what
    // keeps the corners round.
    float x, y;
  };
  // A 50 x 50 sprite on a wide, a tall and a square parent.
  const Case cases[] = {
      {200, 100, 1, 2, 2}, {100, 200, 1, 2, 2}, {100, 100, 0.5f, 1, 1}, {300, 100, 1, 2, 2}};
  for (const Case& c : cases) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* parent = GameObject::Create("Parent", canvas->transform());
    parent->AddComponent<engine::ui::RectTransform>()->sizeDelta = {c.a, c.b};
    GameObject* go = GameObject::Create("Rounded", parent->transform());
    go->AddComponent<engine::ui::RectTransform>();
    auto* rounded = go->AddComponent<Stepdash::RoundedSquareImage>();
    rounded->sprite = engine::ui::SpriteShapes::RoundedRect(50, 50, 10);
    rounded->parentRectTransform = parent->GetComponent<engine::ui::RectTransform>();
    rounded->roundedScale = c.k;
    Frames(1);
    rounded->UpdateScale();
    EXPECT_NEAR(go->transform()->localScale().x, c.x, 1e-4f) << c.a << "x" << c.b;
    EXPECT_NEAR(go->transform()->localScale().y, c.y, 1e-4f) << c.a << "x" << c.b;
    // The size has to undo the scale so that the image still covers its parent: a 200 x 100 parent
    // at scale 2 needs a sizeDelta of 100 x 50.
    const engine::Vector2 size = go->GetComponent<engine::ui::RectTransform>()->sizeDelta;
    EXPECT_NEAR(size.x * c.x, c.a, 1e-3f);
    EXPECT_NEAR(size.y * c.y, c.b, 1e-3f);
  }
  // Nothing on a zero side.
  GameObject* parent = GameObject::Create("Flat");
  parent->AddComponent<engine::ui::RectTransform>();
  GameObject* go = GameObject::Create("Rounded", parent->transform());
  go->AddComponent<engine::ui::RectTransform>();
  auto* rounded = go->AddComponent<Stepdash::RoundedSquareImage>();
  rounded->sprite = engine::ui::SpriteShapes::White();
  rounded->parentRectTransform = parent->GetComponent<engine::ui::RectTransform>();
  // The scale must stay at one, not drop to the 0 that a zero side would give.
  rounded->UpdateScale();
  EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

TEST_F(HelpersTest, ScalesColourAndPoseFollowTheirHelpers) {
  GameObject* go = GameObject::Create("Scaled");
  go->AddComponent<Stepdash::UniformScale>()->scale = 3;
  GameObject* flat = GameObject::Create("Flat");
  auto* planar = flat->AddComponent<Stepdash::UniformPlanarAndHeightScale>();
  planar->planarScale = 2;
  planar->heightScale = 0.5f;
  // The helper drives another object's transform, the one UniformScale also writes, so its own
  // object has to keep a scale of one.
  planar->controlledTransform = go->transform();
  auto* masterObject = GameObject::Create("Master");
  auto* master = masterObject->AddComponent<engine::ui::Image>();
  GameObject* slaveObject = GameObject::Create("Slave");
  auto* slave = slaveObject->AddComponent<engine::ui::Image>();
  slaveObject->AddComponent<Stepdash::CanvasRendererSlave>()->master = master;
  // Set after the slave is attached, so the colour can match only if it is copied during the frame
  // and not just once when the component is added.
  master->color = engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
  Frames(1);
  // Both write the same transform after the updates; the later one stands.
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 0.5f, 2));
  EXPECT_EQ(flat->transform()->localScale(), Vector3::one());
  EXPECT_EQ(slave->color, master->color);

  GameObject* moved = GameObject::Create("Moved");
  moved->transform()->SetLocalPosition({1, 2, 3});
  // Added after the position is set and before the pose is changed, so the initial values it keeps
  // are (1, 2, 3) and a scale of one.
  moved->AddComponent<Stepdash::ResetTransformToInitialValuesOnDisable>();
  moved->transform()->SetLocalPosition({9, 9, 9});
  moved->transform()->SetLocalScale({4, 4, 4});
  moved->SetActive(false);
  EXPECT_EQ(moved->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(moved->transform()->localScale(), Vector3::one());
}

TEST_F(HelpersTest, ATriggerAskedToResetIsGoneAfterItsFrame) {
  // "active" takes Hidden back to Shown; set while Shown, nothing takes it.
  for (const bool reset : {true, false}) {
    GameObject* go = GameObject::Create("Panel");
    go->AddComponent<engine::Animator>(presentation_test::HideController(0.1f, false));
    auto* enhanced = go->AddComponent<Stepdash::EnhancedAnimatorController>();
    Frames(2);
    enhanced->SetTrigger("active", reset);
    // Lets the reset take effect before "deactive" is set. Were both triggers set in the same
    // frame, the case with reset could not show that "active" was gone by the time the panel
    // hides.
    Frames(2);
    enhanced->SetTrigger("deactive", false);
    // Long enough to hide and, where "active" was kept, to come back: the scale ends at 0 with the
    // reset and at 1 without it.
    Frames(30);
    EXPECT_NEAR(go->transform()->localScale().x, reset ? 0 : 1, 1e-3f)
        << (reset ? "the reset trigger left it hidden" : "the kept trigger brought it back");
    EXPECT_TRUE(enhanced->triggerToResetNames.empty());
  }
}

TEST_F(HelpersTest, TheAnimatorIsDeactivatedOnEnteringItsStateOnce) {
  for (const bool forced : {false, true}) {
    auto clip = std::make_shared<engine::AnimationClip>("Rest", true);
    // The curve holds 3 while a new transform has scale 1, so reading 3 later proves that the pose
    // was written although the animator was switched off on entry.
    clip->SetCurve("", "Transform", "localScale.x", engine::AnimationCurve::Constant(0, 1, 3));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Rest", clip)
        .AddBehaviour<Stepdash::StateMachineBehaviour_DeactivateAnimator>(
            [forced](Stepdash::StateMachineBehaviour_DeactivateAnimator& hook) {
              hook.forceUpdateBeforeDeactivation = forced;
            });
    GameObject* go = GameObject::Create("Idle");
    auto* animator = go->AddComponent<engine::Animator>(controller);
    Frames(2);
    // Disabled on entering, once (the forced evaluation enters again and is
    // ignored), with the state's pose written.
    EXPECT_FALSE(animator->enabled()) << forced;
    EXPECT_NEAR(go->transform()->localScale().x, 3, 1e-4f) << forced;
    // Enabling the animator resumes the state it is already in. The hook runs on entering a state,
    // so it must not switch the animator off again.
    animator->SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(animator->enabled()) << "no state entered again";
  }
}

TEST_F(HelpersTest, ForceAnimatorUpdateOnEnableShowsThePoseAtOnce) {
  auto clip = std::make_shared<engine::AnimationClip>("Rest", true);
  clip->SetCurve("", "Transform", "localScale.y", engine::AnimationCurve::Constant(0, 1, 2));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Rest", clip);
  GameObject* go = GameObject::Create("Shown");
  // Both components are added while the object is off, so activating it is the first time they are
  // enabled. No frame runs before the check, which leaves the forced update as the only source of
  // the pose.
  go->SetActive(false);
  go->AddComponent<engine::Animator>(controller);
  go->AddComponent<Stepdash::ForceAnimatorUpdateOnEnable>();
  go->SetActive(true);
  EXPECT_NEAR(go->transform()->localScale().y, 2, 1e-4f) << "before any frame";
}

TEST_F(HelpersTest, DebugHelpersSayWhenTheyAreSwitchedAndTheFpsLabelGoes) {
  engine::ScopedLogCapture log;
  GameObject* go = GameObject::Create("Watched");
  go->AddComponent<Stepdash::Debug_OnEnable>();
  go->AddComponent<Stepdash::Debug_OnDisable>();
  go->SetActive(false);
  go->SetActive(true);
  // One message comes from adding the component to an active object and one from switching the
  // object back on. Switching it off gives the single "On Disable".
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "On Enable : Watched"), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "On Disable : Watched"), 1);

  GameObject* fps = GameObject::Create("Fps");
  fps->AddComponent<Stepdash::HUDFps>();
  EXPECT_TRUE(fps->isDestroyed());

  GameObject* owned = GameObject::Create("Owned");
  GameObject* kept = GameObject::Create("Kept");
  {
    // The third argument of Create decides ownership: with true the object goes when the holder
    // leaves this block, with false it stays. No frame runs before the lookups, so the removal has
    // to show at once.
    Stepdash::Reference_OneOwner_Object owning;
    owning.Create(owned, nullptr, true);
    Stepdash::Reference_OneOwner_Object borrowing;
    borrowing.Create(kept, nullptr, false);
  }
  EXPECT_EQ(engine::GameObject::Find("Owned"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Kept"), nullptr);
}

}  // namespace
