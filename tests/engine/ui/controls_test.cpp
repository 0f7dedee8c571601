/*
 * Drives scroll lists, toggles and input fields through simulated fingers, typed text and keys,
 * and checks both their state and what they show. Each test builds a small canvas, runs a frame so
 * the layout settles, then feeds input and runs further frames so the controls can react.
 * Positions are in pixels of a 540 x 960 screen with y growing upwards, so an element without an
 * offset is centred on (270, 480).
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/input/back_key.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

using engine::InputFeed;
using engine::Vector2;
using engine::VirtualFinger;
using namespace engine::ui;

TEST_F(UiTest, DraggingAListScrollsItAndTakesTheFingerFromItsButton) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* view = MakeElement("View", canvas, {}, {300, 400});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // With inertia on, the content could drift on after the release, and the exact offsets below
  // would not hold.
  scroll->inertia = false;
  engine::GameObject* content = MakeElement("Content", view, {}, {300, 1000});
  auto* contentRt = content->GetComponent<RectTransform>();
  // Anchors and pivot at the top centre make anchoredPosition.y the scrolled distance: 0 shows the
  // top, and larger values move the content up.
  contentRt->anchorMin = contentRt->anchorMax = contentRt->pivot = {0.5f, 1};
  contentRt->SetAnchoredPosition({0, 0});
  scroll->content = contentRt;
  int clicks = 0;
  // The first row sits at the top of the view.
  Button* row = MakeButton("Row", content, {0, -50}, {300, 100}, &clicks);
  row->GetComponent<RectTransform>()->anchorMin =
      row->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
  Frames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);

  VirtualFinger finger;
  // The view spans y 280 to 680 and the row's centre lies 50 below its top, so the finger lands on
  // the row at 630.
  const Vector2 start(270, 630);
  finger.Down(start);
  Frames(1);
  // Ten moves of 20 add up to 200 pixels, with a frame after each so that the list follows step by
  // step.
  for (int i = 1; i <= 10; ++i) {
    finger.Move(start + Vector2(0, 20.0f * i));
    Frames(1);
  }
  finger.Up();
  Frames(2);
  EXPECT_EQ(clicks, 0) << "the drag took the finger";
  EXPECT_NEAR(contentRt->anchoredPosition().y, 200, 0.01f);
  // The position runs from 1 at the top to 0 at the bottom over the hidden height, 1000 - 400 =
  // 600.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-3f);

  // Clamped: dragging far down stops at the top.
  finger.Down(start);
  Frames(1);
  // From offset 200, a pull of 500 downwards would give -300, which clamping holds at 0.
  finger.Move(start - Vector2(0, 500));
  Frames(1);
  finger.Up();
  Frames(1);
  EXPECT_NEAR(contentRt->anchoredPosition().y, 0, 0.01f);
  scroll->SetVerticalNormalizedPosition(0);
  Frames(1);
  EXPECT_NEAR(contentRt->anchoredPosition().y, 600, 0.01f);
  // A tap without a drag still clicks through the list.
  scroll->SetVerticalNormalizedPosition(1);
  Frames(1);
  // Back at the top, the row lies under the start point again, so the tap reaches it.
  Tap(start);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ElasticListSpringsBackAfterBeingPulledPastItsEnd) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* view = MakeElement("View", canvas, {}, {300, 400});
  view->AddComponent<Image>();
  // The movement type stays at its default, which this test needs to be the elastic one.
  auto* scroll = view->AddComponent<ScrollRect>();
  engine::GameObject* content = MakeElement("Content", view, {}, {300, 1000});
  auto* contentRt = content->GetComponent<RectTransform>();
  contentRt->anchorMin = contentRt->anchorMax = contentRt->pivot = {0.5f, 1};
  contentRt->SetAnchoredPosition({0, 0});
  scroll->content = contentRt;
  Frames(1);
  VirtualFinger finger;
  finger.Down({270, 500});
  Frames(1);
  // The list is already at its top, so the whole 200-pixel pull goes past the end. The content
  // must follow by less than the finger moved.
  finger.Move({270, 300});
  Frames(1);
  const float pulled = contentRt->anchoredPosition().y;
  EXPECT_LT(pulled, 0) << "past the top";
  EXPECT_GT(pulled, -200) << "with resistance";
  finger.Up();
  // Sixty frames give the spring time to settle within half a pixel of the top.
  Frames(60);
  EXPECT_NEAR(contentRt->anchoredPosition().y, 0, 0.5f);
}

TEST_F(UiTest, TogglesInAGroupActAsRadioButtons) {
  engine::GameObject* canvas = MakeCanvas();
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* toggles[3];
  std::string changes;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = MakeElement("Mode", canvas, {-150.0f + 150 * i, 0}, {100, 100});
    go->AddComponent<Image>();
    engine::GameObject* mark = MakeElement("Mark", go, {}, {40, 40});
    toggles[i] = go->AddComponent<Toggle>();
    toggles[i]->graphic = mark->AddComponent<Image>();
    // The first toggle is on before it joins, so the group starts with exactly one on. Subscribing
    // last keeps this setup out of the recorded changes.
    toggles[i]->SetIsOnWithoutNotify(i == 0);
    toggles[i]->SetGroup(group);
    toggles[i]->onValueChanged.Subscribe(
        [&changes, i](bool on) { changes += std::to_string(i) + (on ? "+" : "-"); });
  }
  Frames(1);
  EXPECT_EQ(toggles[1]->graphic->rendererAlpha(), 0);
  Tap(Centre({150, 0}));
  // The old toggle reports off before the new one reports on. Listeners may see a moment with none
  // on, but not two.
  EXPECT_EQ(changes, "0-2+");
  EXPECT_EQ(group->ActiveToggle(), toggles[2]);
  EXPECT_EQ(toggles[2]->graphic->rendererAlpha(), 1);
  Tap(Centre({150, 0}));
  EXPECT_TRUE(toggles[2]->isOn()) << "the one on cannot be clicked off";
  group->allowSwitchOff = true;
  Tap(Centre({150, 0}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, InputFieldTakesTypedTextWhileFocused) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* fieldObject = MakeElement("Name", canvas, {}, {300, 60});
  fieldObject->AddComponent<Image>();
  auto* field = fieldObject->AddComponent<InputField>();
  engine::GameObject* label = MakeElement("Text", fieldObject, {}, {280, 50});
  field->textComponent = label->AddComponent<Text>();
  engine::GameObject* hint = MakeElement("Hint", fieldObject, {}, {280, 50});
  field->placeholder = hint->AddComponent<Text>();
  field->characterLimit = 6;
  std::string ended;
  field->onEndEdit.Subscribe([&ended](const std::string& text) { ended = text; });
  Frames(1);
  EXPECT_EQ(field->placeholder->rendererAlpha(), 1);

  // Text that arrives while no field has the focus is dropped, not kept for the next one to gain
  // it.
  InputFeed::Text("ignored");
  Frames(1);
  EXPECT_EQ(field->text(), "");
  Tap(Centre());
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(engine::Input::textInputActive());
  InputFeed::Text("Gu\xC3\xA9st 12");  // six characters fit, the é counts once
  Frames(1);
  // The limit counts characters, not bytes: G, u, é, s, t and the space make six characters in
  // seven bytes, and the 12 is cut off.
  EXPECT_EQ(field->text(), "Gu\xC3\xA9st ");
  InputFeed::Key(SDLK_BACKSPACE, true);
  Frames(1);
  InputFeed::Key(SDLK_BACKSPACE, false);
  Frames(1);
  EXPECT_EQ(field->text(), "Gu\xC3\xA9st");
  // The caret is added only to the label while the field has focus; text() stays free of it.
  EXPECT_EQ(field->textComponent->text, "Gu\xC3\xA9st|");
  // A tap elsewhere ends the edit.
  Tap({10, 10});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(engine::Input::textInputActive());
  EXPECT_EQ(ended, "Gu\xC3\xA9st");
  EXPECT_EQ(field->textComponent->text, "Gu\xC3\xA9st");
  EXPECT_EQ(field->placeholder->rendererAlpha(), 0);
}

// A field that clears on focus takes a new text at each tap, gives the old
// one back when nothing was typed, and holds the back key while focused:
// Back ends the edit as Return does.
TEST_F(UiTest, AClearingFieldStartsEmptyKeepsItsTextUntypedAndEndsOnBack) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* fieldObject = MakeElement("Name", canvas, {}, {300, 60});
  fieldObject->AddComponent<Image>();
  auto* field = fieldObject->AddComponent<InputField>();
  field->textComponent = MakeElement("Text", fieldObject, {}, {280, 50})->AddComponent<Text>();
  field->clearOnFocus = true;
  field->SetTextWithoutNotify("Guest 1234");
  std::vector<std::string> changes;
  field->onValueChanged.Subscribe([&changes](const std::string& text) { changes.push_back(text); });
  Frames(1);
  EXPECT_FALSE(engine::BackKey::IsClaimed());

  Tap(Centre());
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(engine::BackKey::IsClaimed());
  EXPECT_TRUE(engine::BackKey::Take()) << "Back ends the edit";
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(engine::BackKey::IsClaimed());
  // Clearing on focus is provisional: the old text is kept aside and comes back if the edit ends
  // without typing.
  EXPECT_EQ(field->text(), "Guest 1234") << "nothing typed: the old text";
  // Neither the clearing nor the restoring is reported, so listeners do not see an empty value the
  // player never entered.
  EXPECT_TRUE(changes.empty());

  Tap(Centre());
  InputFeed::Text("Bo");
  Frames(1);
  // The typed text is reported once, with no separate change for the clearing before it.
  EXPECT_EQ(changes, (std::vector<std::string>{"Bo"}));
  Tap({10, 10});
  EXPECT_EQ(field->text(), "Bo");
  EXPECT_FALSE(engine::BackKey::Take()) << "nothing claims the key any more";
}
