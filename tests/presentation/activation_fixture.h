#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/math/animation_curve.h"
#include "presentation/activation_controller_animator_deactivate_animation_end.h"
#include "presentation/activation_controller_base.h"
#include "support/engine_fixture.h"

namespace presentation_test {

/// A controller that notes its hooks; it switches its object with the state
/// (on at a show, off at the end of a hide). With `reportsHide` it waits
/// for the test to report the end of each hide, like an animated kind;
/// without, it is a kind that never reports.
class TestController : public Stepdash::ActivationControllerBase {
 public:
  bool reportsHide = false;
  std::vector<std::string> calls;

 protected:
  void OnSetFirstActiveState() override {
    calls.push_back(active ? "first:on" : "first:off");
    gameObject()->SetActive(active);
  }
  void OnActiveChange() override {
    calls.push_back(active ? "change:on" : "change:off");
    if (active || !reportsHide) gameObject()->SetActive(active);
  }
  void OnDeactivationEnd() override {
    calls.push_back("deactivationEnd");
    gameObject()->SetActive(false);
  }
  void OnActivationEnd() override { calls.push_back("activationEnd"); }
  bool HideReportsItsEnd() const override { return reportsHide; }
};

/// Counts a controller's three events.
struct EventCounts {
  int change = 0;
  int activationEnd = 0;
  int deactivationEnd = 0;

  void Watch(Stepdash::ActivationControllerBase& c) {
    c.onActiveChange.Subscribe([this](Stepdash::ActivationControllerBase*) { ++change; });
    c.onActivationEnd.Subscribe([this](Stepdash::ActivationControllerBase*) { ++activationEnd; });
    c.onDeactivationEnd.Subscribe(
        [this](Stepdash::ActivationControllerBase*) { ++deactivationEnd; });
  }
};

/// A component added to a fresh object whose designer values are set
/// before it wakes (the object is switched on afterwards by `Wake`).
template <class T>
T* Make(const char* name, engine::Transform* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetActive(false);
  return go->AddComponent<T>();
}

inline void Wake(engine::Component* c) { c->gameObject()->SetActive(true); }

/// A panel animation as the screens use it: "Shown" at rest (the entry
/// state), the trigger "deactive" plays "Hide" for `hideSeconds`, which
/// ends in "Hidden", where the end of the hide is reported.
inline std::shared_ptr<engine::AnimatorController> HideController(float hideSeconds,
                                                                  bool withEndHook = true) {
  auto rest = std::make_shared<engine::AnimationClip>("Rest", true);
  rest->SetCurve("", "Transform", "localScale.x", engine::AnimationCurve::Constant(0, 1, 1));
  auto hide = std::make_shared<engine::AnimationClip>("Out");
  hide->SetCurve("", "Transform", "localScale.x",
                 engine::AnimationCurve::Linear(0, 1, hideSeconds, 0));
  auto gone = std::make_shared<engine::AnimationClip>("Gone");
  gone->SetCurve("", "Transform", "localScale.x", engine::AnimationCurve::Constant(0, 1, 0));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("active", engine::AnimatorControllerParameterType::Trigger);
  controller->AddParameter("deactive", engine::AnimatorControllerParameterType::Trigger);
  controller->AddState("Shown", rest)
      .AddTransition("Hide")
      .AddCondition(engine::AnimatorConditionMode::If, "deactive");
  {
    auto& t = controller->AddState("Hide", hide).AddTransition("Hidden");
    t.hasExitTime = true;
    t.exitTime = 1;
  }
  auto& hidden = controller->AddState("Hidden", gone);
  if (withEndHook)
    hidden.AddBehaviour<Stepdash::ActivationController_Animator_DeactivateAnimationEnd>();
  hidden.AddTransition("Shown").AddCondition(engine::AnimatorConditionMode::If, "active");
  return controller;
}

using ActivationTest = testing_support::EngineTest;

}  // namespace presentation_test
