/*
 * Feeds scripted touches, code-driven fingers and a mouse through whole engine frames and checks
 * which interface element hears them. The tests share one path: build a canvas with the UiTest
 * helpers, feed input, run Frames so that the interface reacts, then compare click counters,
 * selection states or a string of heard events. The number of frames between two steps is
 * therefore part of what is tested, and changing it can change the result.
 */
#include <gtest/gtest.h>

#include "engine/ui/event_trigger.h"
#include "engine/ui/pointer_state.h"
#include "ui_fixture.h"

using engine::ScriptedInput;
using engine::Vector2;
using engine::VirtualFinger;
using namespace engine::ui;

TEST_F(UiTest, ScriptedTouchClicksTheButtonUnderItExactlyOnce) {
  engine::GameObject* canvas = MakeCanvas();
  int clicks = 0;
  // The centre lands on pixel (270, 280), so the button covers x 170 to 370 and y 230 to 330. Both
  // points of the first touch lie inside; the later tap at x = 400 is 30 pixels past the right
  // edge.
  MakeButton("Play", canvas, {0, -200}, {200, 100}, &clicks);
  std::string error;
  // Down at 0.1 s, held, a small wobble that is no drag, up at 0.3 s; then a tap beside the button.
  ASSERT_TRUE(ScriptedInput::LoadFromString(R"([
      {"time": 0.1, "finger": 0, "phase": "began", "x": 270, "y": 280},
      {"time": 0.2, "finger": 0, "phase": "moved", "x": 273, "y": 282},
      {"time": 0.3, "finger": 0, "phase": "ended", "x": 273, "y": 282},
      {"time": 0.5, "finger": 0, "phase": "began", "x": 400, "y": 280},
      {"time": 0.52, "finger": 0, "phase": "ended", "x": 400, "y": 280}])",
                                            &error))
      << error;
  // The release at 0.3 s is handled in the fifteenth frame, so after fourteen the finger is still
  // down.
  Frames(14);
  EXPECT_EQ(clicks, 0) << "a click comes only with the release";
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // Runs on past the tap beside the button, so a stray or repeated click would show in the count.
  Frames(30);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TopMostTargetTakesThePointerAndBlocksWhatIsBeneath) {
  engine::GameObject* canvas = MakeCanvas();
  int full = 0, small = 0, overlay = 0;
  // The zero size goes with SetStretch: the button spans the whole canvas and catches what the
  // others let through.
  Button* screenButton = MakeButton("Screen", canvas, {}, {0, 0}, &full);
  screenButton->GetComponent<RectTransform>()->SetStretch();
  // Fully transparent still blocks: an invisible button is still a button.
  Button* smallButton = MakeButton("Small", canvas, {100, 100}, {100, 100}, &small);
  smallButton->GetComponent<Image>()->color = engine::Color::clear();

  // Pixel (370, 580) lies in both buttons. Small was made later, so it is drawn above Screen and
  // takes the tap alone.
  Tap(Centre({100, 100}));
  EXPECT_EQ(small, 1);
  EXPECT_EQ(full, 0);
  Tap(Centre({-100, -100}));
  EXPECT_EQ(full, 1);

  // A group that lets pointers through, then a canvas sorted above both.
  smallButton->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // Small is still on top, but the pointer passes through it: its count stays at 1 while Screen's
  // goes from 1 to 2.
  Tap(Centre({100, 100}));
  EXPECT_EQ(small, 1);
  EXPECT_EQ(full, 2);
  engine::GameObject* top = MakeCanvas(5, "Top");
  MakeButton("Overlay", top, {100, 100}, {300, 300}, &overlay);
  Tap(Centre({100, 100}));
  EXPECT_EQ(overlay, 1);
  EXPECT_EQ(full, 2);
  // Sibling order is draw order: the first sibling is beneath.
  smallButton->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  smallButton->transform()->SetAsFirstSibling();
  // The overlay covers the tapped point too and would take the tap, so it has to go before sibling
  // order can decide.
  top->SetActive(false);
  Tap(Centre({100, 100}));
  EXPECT_EQ(small, 1);
  EXPECT_EQ(full, 3);
}

TEST_F(UiTest, ReleaseAwayFromTheButtonOrADisabledButtonGivesNoClick) {
  engine::GameObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* button = MakeButton("Play", canvas, {}, {200, 100}, &clicks);
  VirtualFinger finger;
  finger.Down(Centre());
  Frames(1);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  Frames(10);  // the tint fades over 0.1 s of real time
  EXPECT_EQ(button->GetComponent<Image>()->tint(), button->colors.pressedColor);
  // Goes to (270, 780), above the button's top edge at y = 530. The move gets a frame of its own,
  // so the finger is already outside when it lifts.
  finger.Move(Centre({0, 300}));
  Frames(1);
  finger.Up();
  Frames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);

  button->interactable = false;
  Tap(Centre());
  EXPECT_EQ(clicks, 0);
  // The button's own flag goes back on, so the group added next is the only thing that can stop
  // the tap.
  button->interactable = true;
  button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap(Centre());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(UiTest, HandlersHearDownUpClickEnterExitInOrderAndBubbleUp) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* panel = MakeElement("Panel", canvas, {}, {300, 300});
  auto* trigger = panel->AddComponent<EventTrigger>();
  engine::GameObject* icon = MakeElement("Icon", panel, {}, {50, 50});
  icon->AddComponent<Image>();  // no handlers of its own: events bubble to the panel
  // One string collects all the events, so the final comparison catches a wrong order as well as a
  // missing or doubled event.
  std::string heard;
  trigger->onPointerEnter.Subscribe([&](PointerEventData&) { heard += "enter "; });
  trigger->onPointerDown.Subscribe([&](PointerEventData& e) {
    heard += "down ";
    // The raw press names the object that was hit, the icon, although the handler that hears it
    // sits on the panel.
    EXPECT_EQ(e.rawPointerPress.Get(), icon);
  });
  trigger->onPointerUp.Subscribe([&](PointerEventData&) { heard += "up "; });
  trigger->onPointerClick.Subscribe([&](PointerEventData&) { heard += "click "; });
  trigger->onPointerExit.Subscribe([&](PointerEventData&) { heard += "exit "; });

  EXPECT_FALSE(PointerState::IsPrimaryPointerHeldNow());
  VirtualFinger finger;
  finger.Down(Centre());
  Frames(1);
  EXPECT_TRUE(PointerState::IsPrimaryPointerHeldNow());
  finger.Up();
  Frames(1);
  EXPECT_FALSE(PointerState::IsPrimaryPointerHeldNow());
  // The exit comes last because a lifted finger no longer points at anything.
  EXPECT_EQ(heard, "enter down up click exit ");
}

TEST_F(UiTest, FingerHeldFromBeforeDoesNotPressWhatAppearsUnderIt) {
  VirtualFinger finger;
  finger.Down(Centre());
  // The press must be handled while nothing is there; otherwise the new button would meet it as a
  // fresh one.
  Frames(2);
  engine::GameObject* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("Play", canvas, {}, {200, 100}, &clicks);
  Frames(2);
  finger.Up();
  Frames(2);
  EXPECT_EQ(clicks, 0);
  // A new press on the same spot does click, which shows that the button works and that the old
  // finger was the reason for the silence.
  Tap(Centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, MouseHoversBetweenPressesAndPressesAsOneFinger) {
  engine::GameObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* button = MakeButton("Play", canvas, {}, {200, 100}, &clicks);
  auto* trigger = button->gameObject()->AddComponent<EventTrigger>();
  std::string heard;
  trigger->onPointerEnter.Subscribe(
      [&](PointerEventData& e) { heard += "enter" + std::to_string(e.pointerId) + " "; });
  trigger->onPointerExit.Subscribe(
      [&](PointerEventData& e) { heard += "exit" + std::to_string(e.pointerId) + " "; });
  trigger->onPointerDown.Subscribe([&](PointerEventData&) { heard += "down "; });
  trigger->onPointerClick.Subscribe([&](PointerEventData&) { heard += "click "; });
  // The window is the headless 540 x 960; window pixels have y down.
  engine::InputFeed::MouseMove({270, 480});
  Frames(1);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  engine::InputFeed::MouseButton(0, true);
  Frames(1);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  engine::InputFeed::MouseButton(0, false);
  // Leaves time for the release and for the mouse to hover again, which the Highlighted state
  // below depends on.
  Frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  engine::InputFeed::MouseMove({10, 10});
  Frames(1);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
  // Hovering uses pointer id -2 and the pressed mouse id 0. Pressing ends the hover and enters as
  // 0; releasing clicks, exits as 0 and enters as -2 again; moving to (10, 10) gives the last
  // exit.
  EXPECT_EQ(heard, "enter-2 exit-2 enter0 down click exit0 enter-2 exit-2 ");
}
