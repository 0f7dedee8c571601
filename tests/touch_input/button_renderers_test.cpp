// The looks and actions around a button: renderers with their down delay,
// the colour rules, action triggers, the interface bridge and dragging.

#include "touch_input/button_renderers.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "touch_fixture.h"
#include "touch_input/button_triggers.h"
#include "touch_input/dragging.h"

namespace touch_test {
namespace {

// Counts the looks it is asked to show.
class CountingRenderer : public RorOdoriz::ButtonRenderer {
 public:
  // Each call adds a letter, so the string keeps the order of the looks and shows one that was
  // repeated.
  void SetUp() override { looks += 'u'; }
  void SetDown() override { looks += 'd'; }
  std::string looks;
};

class RendererTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    object = engine::GameObject::Create("Button");
    button = object->AddComponent<RorOdoriz::Button>();
  }
  engine::GameObject* object = nullptr;
  RorOdoriz::Button* button = nullptr;
};

TEST_F(RendererTest, TheDownLookWaitsForTheDelayAndAQuickTapShowsNone) {
  auto* renderer = object->AddComponent<CountingRenderer>();
  renderer->downDelay = 0.09f;
  renderer->button = button;
  renderer->SetEnabled(false);
  renderer->SetEnabled(true);  // enabled twice: still one subscription
  Frames(1);
  // Drops the looks shown while starting up, so that the checks below see those of the tap alone.
  renderer->looks.clear();

  button->Press();
  Frames(2, 0.025f);
  button->Release();
  // Held for 0.05 s, then 0.075 s more: together past the 0.09 s delay, so a delay still running
  // after the release would add a "d" here.
  Frames(3, 0.025f);
  EXPECT_EQ(renderer->looks, "u") << "a 0.05 s tap stays up";

  renderer->looks.clear();
  button->Press();
  std::string timeline;
  for (int frame = 0; frame < 8; ++frame) {
    Frames(1, 0.025f);
    // Held time is 0.025, 0.05 and 0.075 s for the three dots, and 0.1 s at the fourth frame, the
    // first past 0.09 s. The last letter is repeated on later frames, so the timeline cannot tell
    // one SetDown from several; the check of looks after it does.
    timeline += renderer->looks.empty() ? '.' : renderer->looks.back();
  }
  EXPECT_EQ(timeline, "...ddddd") << "down once 0.09 s of holding went by, shown once";
  EXPECT_EQ(renderer->looks, "d");
}

TEST_F(RendererTest, ColourRenderersFindTheirTargetAndMayKeepItsAlpha) {
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  // An alpha unlike the 1 in colorDown, so that the check can tell a kept alpha from an
  // overwritten one.
  sprite->color = {1, 1, 1, 0.3f};
  auto* keeps = object->AddComponent<RorOdoriz::ButtonRenderer_SpriteColor>();
  keeps->dontControlAlpha = true;
  keeps->colorDown = {0.2f, 0.4f, 0.6f, 1};
  keeps->button = button;  // its sprite renderer is looked up on first use
  keeps->Initialize();
  Frames(1);
  button->Press();
  // No frame runs between the press and this check: with downDelay left as it is, the colour
  // changes within Press().
  EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.3f);

  // A renderer with no target on its object does nothing and does not fail.
  auto* lonely =
      engine::GameObject::Create("Empty")->AddComponent<RorOdoriz::ButtonRenderer_MaterialColor>();
  // It listens to the same button as the working renderer, so the release below reaches both, and
  // the sprite must still get its up colour.
  lonely->button = button;
  lonely->Initialize();
  Frames(1);
  button->Release();
  Frames(1);
  EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
}

TEST_F(RendererTest, TriggersForwardTheirEventAndTheBridgeClicksTheInterfaceButton) {
  auto* trigger = object->AddComponent<RorOdoriz::ButtonActionTrigger_OnClick>();
  trigger->button = button;
  int actions = 0;
  trigger->onEvent.Subscribe([&] { ++actions; });

  auto* uiObject = engine::GameObject::Create("UiButton");
  uiObject->AddComponent<engine::ui::Image>();
  auto* uiButton = uiObject->AddComponent<engine::ui::Button>();
  int uiClicks = 0;
  uiButton->onClick.Subscribe([&] { ++uiClicks; });
  auto* bridge = object->AddComponent<RorOdoriz::ControlUIButtonWithRorOdoriz>();
  bridge->button = button;
  bridge->uiButton = uiButton;
  Frames(1);

  button->Press();
  // The bridge passes the press on at once, without waiting for a frame.
  EXPECT_TRUE(uiButton->isPointerDown());
  button->Release();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(uiClicks, 1);
  button->Press();
  button->Cancel();
  // Both counters stand at 1 from the first tap, so an unchanged 1 means the cancel added no
  // click. The interface button must still be let go, or it would stay pressed.
  EXPECT_EQ(actions, 1) << "a cancelled press clicks nothing";
  EXPECT_EQ(uiClicks, 1);
  EXPECT_FALSE(uiButton->isPointerDown());
}

TEST_F(RendererTest, ADisabledInterfaceButtonShowsItsDisabledLookAtOnce) {
  auto* uiObject = engine::GameObject::Create("UiButton");
  auto* image = uiObject->AddComponent<engine::ui::Image>();
  auto* uiButton = uiObject->AddComponent<engine::ui::Button>();
  uiButton->colors.fadeDuration = 5;  // a slow fade would leave it looking usable
  auto* enforcer =
      uiObject->AddComponent<RorOdoriz::EnforceDeactivateStateWhenButtonNotInteractable>();
  enforcer->uiButton = uiButton;
  Frames(1);
  uiButton->interactable = false;
  Frames(1);
  EXPECT_EQ(image->tint(), uiButton->colors.disabledColor * uiButton->colors.colorMultiplier);
  // Usable again, it fades back to its own look as any button does.
  uiButton->interactable = true;
  Frames(1);
  // After one frame of a 5 s fade the tint is still on its way, so the test asks only that it has
  // left the disabled colour.
  EXPECT_NE(image->tint(), uiButton->colors.disabledColor * uiButton->colors.colorMultiplier);
}

TEST_F(RendererTest, ADraggedObjectKeepsTheOffsetAtWhichItWasGrabbed) {
  AddManagers();
  // A fixed screen size keeps the pixel distances below the same wherever the test runs.
  engine::Screen::SetNativeSize(1080, 1920);
  engine::Screen::SetResolution(1080, 1920, false);
  engine::Camera* camera = engine::Camera::main();
  camera->transform()->SetPosition({0, 0, 0});
  auto* controller = object->AddComponent<Controller>();
  controller->controlledButton = button;
  controller->swipe.minDistance = 30;
  auto* handle = object->AddComponent<RorOdoriz::DraggingHandle>();
  handle->button = button;
  handle->touchButtonController = controller;
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->transform()->SetPosition({0, 0, 10});
  auto* mover = object->AddComponent<RorOdoriz::DraggingMover>();
  mover->draggingHandle = handle;
  mover->transformToDrag = crate->transform();
  Frames(1);

  const engine::Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
  engine::VirtualFinger finger;
  // The grab is 20 pixels left of the crate's centre, and this is the offset the drag has to keep.
  finger.Down({centre.x - 20, centre.y});
  Frames(2);
  // The finger has not moved, which is short of the 30 pixels a swipe needs; the drag is therefore
  // started by force.
  EXPECT_FALSE(handle->IsDragging()) << "not a swipe yet";
  handle->ForceDraggingStart();
  EXPECT_TRUE(handle->IsDragging());
  // Forcing the start must leave the controller's own swipe threshold as it was set, or later
  // swipes would be judged by another distance.
  EXPECT_FLOAT_EQ(controller->swipe.minDistance, 30);

  finger.Move({centre.x + 180, centre.y + 100});
  Frames(2);
  const engine::Vector3 seen = camera->WorldToScreenPoint(crate->transform()->position());
  // The finger is at +180 and the crate was 20 to the right of it, so the crate is seen at +200.
  // Vertically there was no offset, so it follows the finger to +100.
  EXPECT_NEAR(seen.x, centre.x + 200, 0.5f);
  EXPECT_NEAR(seen.y, centre.y + 100, 0.5f);
  EXPECT_NEAR(seen.z, centre.z, 1e-3f) << "the same distance from the camera";

  finger.Up();
  Frames(2);
  EXPECT_FALSE(handle->IsDragging());
  // Taken once the drag has ended; the crate must then hold exactly this position, with no drift
  // on later frames.
  const engine::Vector3 rest = crate->transform()->position();
  Frames(2);
  EXPECT_EQ(crate->transform()->position(), rest);
}

}  // namespace
}  // namespace touch_test
