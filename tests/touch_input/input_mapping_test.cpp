// Logical inputs over keys, pad buttons and axes: mappings, lists, schemes,
// the manager and its selectors, and the controllers that press buttons
// from them.

#include "touch_input/input_mapping.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "touch_fixture.h"

namespace touch_test {
namespace {

using engine::InputFeed;
using engine::KeyCode;
using engine::PadAxis;
using RorOdoriz::InputButtonMapping_Axis;
using RorOdoriz::InputButtonMapping_KeyCode;
using RorOdoriz::InputButtonMappingList;
using RorOdoriz::InputManager;
using RorOdoriz::InputMappingScheme;

// Scene data is wired before it wakes: everything is built under an inactive
// root, and `Wake` switches it on, as a loaded scene does.
class MappingTest : public TouchTest {
 protected:
  // All axis events come from this one pad id, so LeftX, LeftY and RightX are axes of the same
  // device.
  static constexpr int64_t kPad = 5;

  // The root must be switched off before the first Create, because Create parents everything under
  // it and the tests set fields only after adding a component.
  void SetUp() override {
    TouchTest::SetUp();
    root = engine::GameObject::Create("Root");
    root->SetActive(false);
  }
  // Call this once the lists, schemes and selectors are wired. A test that calls it first instead
  // gets components that wake as they are added.
  void Wake() { root->SetActive(true); }
  engine::GameObject* Create(const char* name) const {
    return engine::GameObject::Create(name, root->transform());
  }

  // With a scheme the list can be found by its object's name through the manager. Without one the
  // test has to read the returned pointer directly.
  InputButtonMappingList* AddList(const char* name, InputMappingScheme* scheme = nullptr) {
    auto* list = Create(name)->AddComponent<InputButtonMappingList>();
    if (scheme) scheme->inputButtonMappingLists.emplace_back(list);
    return list;
  }
  // The mapping goes on the list's own object, so a list with two keys has two mapping components
  // there. The order of the AddKey calls is the order of the list's entries.
  static InputButtonMapping_KeyCode* AddKey(InputButtonMappingList& list, KeyCode key) {
    auto* mapping = list.gameObject()->AddComponent<InputButtonMapping_KeyCode>();
    mapping->keyCode = key;
    list.inputButtonMappings.emplace_back(mapping);
    return mapping;
  }
  // The axis is looked up by its text name, which has to match the PadAxis that Push feeds, as
  // "LeftX" does for PadAxis::LeftX.
  static InputButtonMapping_Axis* AddAxis(InputButtonMappingList& list, const char* axis) {
    auto* mapping = list.gameObject()->AddComponent<InputButtonMapping_Axis>();
    mapping->axisName = axis;
    list.inputButtonMappings.emplace_back(mapping);
    return mapping;
  }
  // The object's name is also the scheme's name, the one ActivateScheme takes.
  InputMappingScheme* AddScheme(const char* name, InputManager* manager) {
    auto* scheme = Create(name)->AddComponent<InputMappingScheme>();
    if (manager) manager->inputMappingSchemes.emplace_back(scheme);
    return scheme;
  }
  InputManager* AddManager() { return Create("InputManager")->AddComponent<InputManager>(); }
  static void Push(PadAxis axis, float value) { InputFeed::PadAxisEvent(kPad, axis, value); }

  engine::GameObject* root = nullptr;
};

TEST_F(MappingTest, AHeldKeyRepeatsOnUnscaledTimeEvenWhileTheGameIsFrozen) {
  InputButtonMappingList* list = AddList("Jump");
  InputButtonMapping_KeyCode* key = AddKey(*list, KeyCode::Space);
  key->repeat = true;
  key->repeatDelay = 0.1f;
  Wake();
  // With a scale of zero the scaled frame time is zero too, so the repeats counted below can only
  // come from unscaled time.
  engine::Time::SetTimeScale(0);
  Frames(1);
  InputFeed::KeyCodeEvent(KeyCode::Space, true);
  std::string downs;
  // A repeat restarts the count from zero and drops what is left over. The first comes at 0.12 s
  // and the next at 0.24 s, index 5; carrying the spare 0.02 s over would have put it at 0.20 s,
  // index 4.
  for (int frame = 0; frame < 12; ++frame) {
    Frames(1, 0.04f);
    downs += list->GetButtonDown() ? 'D' : '.';
  }
  // The first frame is the key's own down; then a repeat each time another
  // 0.1 s of holding has gone by, the press frame's 0.04 s included (at
  // 0.12 s, then every three frames), never two in a frame.
  EXPECT_EQ(downs, "D.D..D..D..D");
  // The time scale is set through a static call and belongs to no object of this test, so it is
  // put back by hand.
  engine::Time::SetTimeScale(1);
}

TEST_F(MappingTest, AnAxisPressesOnlyBeyondItsDeadZoneAndYieldsToAStrongerAxis) {
  InputButtonMappingList* list = AddList("Right");
  // The direction keeps its default here, which presses on positive values. The -0.9 row therefore
  // reads as not pressed while its value is still reported with its sign.
  InputButtonMapping_Axis* axis = AddAxis(*list, "LeftX");
  axis->deadZone = 0.25f;
  axis->concurentialAxes = {{"LeftY"}};
  // The rival axis is compared by magnitude. For 0.5 against -0.8 the lead is 0.3, more than 0.25,
  // and the axis goes silent. For 0.5 against 0.75 the lead is 0.25, which floats hold exactly,
  // and the axis still counts.
  axis->concurentialAxisTreshold = 0.25f;
  Wake();
  struct Case {
    float x;
    float y;
    bool pressed;
    float value;
  };
  const Case cases[] = {
      {0.25f, 0, false, 0.25f},    // exactly the dead zone is not a press
      {0.26f, 0, true, 0.26f},     // the value itself ignores the dead zone
      {-0.9f, 0, false, -0.9f},    // the wrong way
      {0.5f, 0.75f, true, 0.5f},   // larger by exactly the threshold: still counts
      {0.5f, -0.8f, false, 0.0f},  // larger by more: silenced, value and press
      {-0.3f, 0.6f, false, 0.0f},
  };
  Frames(1);
  // The rows share one mapping and run without a reset, so each row pushes both axes and no value
  // is left over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Push(PadAxis::LeftX, c.x);
    Push(PadAxis::LeftY, c.y);
    Frames(1);
    EXPECT_EQ(list->GetButton(), c.pressed);
    EXPECT_FLOAT_EQ(list->GetAxisValue(), c.value);
  }
}

TEST_F(MappingTest, AnAxisGoesDownOnceAsItCrossesItsDeadZone) {
  InputButtonMappingList* list = AddList("Left");
  InputButtonMapping_Axis* axis = AddAxis(*list, "LeftX");
  axis->axisDirection = InputButtonMapping_Axis::EAxisDirection::Negative;
  axis->deadZone = 0.5f;
  Wake();
  std::string downs;
  // -0.6 crosses the zone and goes down, -0.9 is still beyond it and adds nothing, -0.2 comes back
  // inside, and so -0.7 counts as a new crossing.
  for (float x : {0.0f, -0.6f, -0.9f, -0.2f, -0.7f}) {
    Push(PadAxis::LeftX, x);
    Frames(1);
    downs += list->GetButtonDown() ? 'D' : '.';
  }
  EXPECT_EQ(downs, ".D..D");
}

// Values are ranked by magnitude but returned with their sign. At 0.5 and -0.5 the mapping added
// first wins, so the order of the two AddAxis calls matters; -0.6 then wins on size.
TEST_F(MappingTest, AListKeepsTheLargestValueAndTheFirstOnATie) {
  InputButtonMappingList* list = AddList("Steer");
  AddAxis(*list, "LeftX");
  AddAxis(*list, "RightX");
  Wake();
  Push(PadAxis::LeftX, 0.5f);
  Push(PadAxis::RightX, -0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(list->GetAxisValue(), 0.5f);
  Push(PadAxis::RightX, -0.6f);
  Frames(1);
  EXPECT_FLOAT_EQ(list->GetAxisValue(), -0.6f);
}

TEST_F(MappingTest, ASchemeSwitchedOnBeforeItsManagerIsOnWhenTheManagerComes) {
  InputManager::ActivateScheme("Keys", true);
  // Switching a scheme on twice counts once: the manager must end up with exactly one current
  // scheme below.
  InputManager::ActivateScheme("Keys", true);
  InputManager::ActivateScheme("Pads", false);  // never on: nothing changes
  InputManager* manager = AddManager();
  InputMappingScheme* keys = AddScheme("Keys", manager);
  InputMappingScheme* pads = AddScheme("Pads", manager);
  // Both schemes have a list called "Fire", each on its own key, so the key that answers tells
  // which scheme is in use.
  AddKey(*AddList("Fire", keys), KeyCode::F);
  AddKey(*AddList("Fire", pads), KeyCode::G);
  Wake();
  Frames(1);
  ASSERT_EQ(manager->currentInputMappingSchemes.size(), 1u);
  InputFeed::KeyCodeEvent(KeyCode::G, true);
  Frames(1);
  EXPECT_FALSE(InputManager::GetButton("Fire")) << "the pads' scheme is off";
  // G has been held since before this call and no frame runs before the next read, so activation
  // alone must make the held key visible.
  InputManager::ActivateScheme("Pads", true);
  EXPECT_TRUE(InputManager::GetButton("Fire")) << "switched on at once, manager or not";
  // A name that no active scheme knows reads as not pressed and as zero.
  EXPECT_FALSE(InputManager::GetButton("Unknown"));
  EXPECT_FLOAT_EQ(InputManager::GetAxisValue("Unknown"), 0);

  // A selector on a scheme's object switches it on when created.
  InputMappingScheme* late = AddScheme("Late", manager);
  // The root is already awake, so this selector is live as soon as it is added.
  late->gameObject()->AddComponent<RorOdoriz::InputMappingSchemeSelector_Always>();
  auto* never = AddScheme("Never", manager);
  auto* selector =
      never->gameObject()->AddComponent<RorOdoriz::InputMappingSchemeSelector_ByRuntimePlatform>();
  selector->runtimePlatforms = {engine::RuntimePlatform::Android};
  // Setting the running platform by hand keeps the result the same on whichever machine runs the
  // test. It is not in the selector's list, so the scheme stays off.
  selector->runningPlatform = engine::RuntimePlatform::LinuxPlayer;
  Frames(1);
  EXPECT_EQ(InputManager::ActiveInputMappingSchemeNames().count("Late"), 1u);
  EXPECT_EQ(InputManager::ActiveInputMappingSchemeNames().count("Never"), 0u);
}

TEST_F(MappingTest, DuplicateNamesAreReportedAndTheRestIsStillBuilt) {
  engine::ScopedLogCapture capture;
  InputManager::ActivateScheme("Main", true);
  InputManager* manager = AddManager();
  InputMappingScheme* scheme = AddScheme("Main", manager);
  AddScheme("Main", manager);
  AddKey(*AddList("Go", scheme), KeyCode::A);
  AddKey(*AddList("Go", scheme), KeyCode::B);
  AddKey(*AddList("Stop", scheme), KeyCode::C);
  Wake();
  Frames(1);
  // One error is for the second "Main" scheme and one for the second "Go" list.
  EXPECT_EQ(capture.sink().Count(engine::LogLevel::Error, "is used twice"), 2);
  // B is never pressed, so a true "Go" can only come from the first list's A.
  InputFeed::KeyCodeEvent(KeyCode::A, true);
  InputFeed::KeyCodeEvent(KeyCode::C, true);
  Frames(1);
  EXPECT_TRUE(InputManager::GetButton("Go")) << "the first list under the name is kept";
  EXPECT_TRUE(InputManager::GetButton("Stop")) << "and the lists after it are still there";
}

TEST_F(MappingTest, ADestroyedManagerFreesItsSlotForTheNextScene) {
  // The root wakes first so that each manager added below takes part at once, as in a running
  // scene.
  Wake();
  InputManager* first = AddManager();
  Frames(1);
  EXPECT_EQ(InputManager::Instance(), first);
  AddManager();  // a second one gives way
  Frames(1);
  EXPECT_EQ(InputManager::Instance(), first);
  engine::Destroy(first->gameObject());
  Frames(1);
  EXPECT_EQ(InputManager::Instance(), nullptr);
  EXPECT_FALSE(InputManager::GetButton("Anything"));
  // This one is created only after the slot has been seen empty; added earlier it would have given
  // way like the second.
  InputManager* next = AddManager();
  Frames(1);
  EXPECT_EQ(InputManager::Instance(), next);
}

// Wires the whole path from key to button: F and G feed the list "Fire", the active scheme "Keys"
// offers it to the manager, and the controller asks for it by name to press its button. The
// controller knows the list's name and not the keys, so either key will do.
class KeyButtonTest : public MappingTest {
 protected:
  void SetUp() override {
    MappingTest::SetUp();
    InputManager::ActivateScheme("Keys", true);
    InputManager* manager = AddManager();
    InputMappingScheme* scheme = AddScheme("Keys", manager);
    fire = AddList("Fire", scheme);
    AddKey(*fire, KeyCode::F);
    AddKey(*fire, KeyCode::G);
    engine::GameObject* object = Create("Button");
    button = object->AddComponent<RorOdoriz::Button>();
    controller = object->AddComponent<RorOdoriz::KeyButtonController>();
    controller->controlledButton = button;
    controller->keys = {"Fire"};
    log.Watch(*button);
    Wake();
    Frames(1);
  }
  // Kept so that a test can reach the key mappings, which sit on this list's object.
  InputButtonMappingList* fire = nullptr;
  RorOdoriz::Button* button = nullptr;
  RorOdoriz::KeyButtonController* controller = nullptr;
};

TEST_F(KeyButtonTest, KeysPressAndTheLastOneLetGoReleases) {
  InputFeed::KeyCodeEvent(KeyCode::F, true);
  Frames(1);
  InputFeed::KeyCodeEvent(KeyCode::G, true);
  Frames(1);
  InputFeed::KeyCodeEvent(KeyCode::F, false);
  Frames(1);
  EXPECT_TRUE(button->Pressed()) << "G still holds it";
  InputFeed::KeyCodeEvent(KeyCode::G, false);
  Frames(1);
  // The whole sequence gives one press and one release: G going down while F is held raises no
  // second "down".
  EXPECT_EQ(log.Take(), "down state click up state");
}

TEST_F(KeyButtonTest, AKeyHeldBeforeTheButtonWokeDoesNotPressIt) {
  // The button is off during the frame in which F goes down, so that edge has passed by the time
  // it is switched on again.
  button->SetEnabled(false);
  Frames(1);
  InputFeed::KeyCodeEvent(KeyCode::F, true);
  Frames(1);
  button->SetEnabled(true);
  Frames(3);
  EXPECT_FALSE(button->Pressed()) << "a press needs a key that goes down";

  // With a repeating mapping the held key presses it at the next repeat.
  auto* repeating = fire->gameObject()->GetComponent<InputButtonMapping_KeyCode>();
  repeating->repeat = true;
  repeating->repeatDelay = 0.05f;
  // Four frames of 0.02 s make 0.08 s, enough for at least one repeat of 0.05 s.
  Frames(4);
  EXPECT_TRUE(button->Pressed());

  // Disabling the button cancels the press.
  button->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(button->Pressed());
  EXPECT_NE(log.Take().find("cancel"), std::string::npos);
}

TEST_F(MappingTest, AHubHoldsItsButtonWhileAnyInputButtonIsDown) {
  auto* hubObject = Create("Hub");
  auto* controlled = hubObject->AddComponent<RorOdoriz::Button>();
  auto* a = Create("A")->AddComponent<RorOdoriz::Button>();
  auto* b = Create("B")->AddComponent<RorOdoriz::Button>();
  auto* hub = hubObject->AddComponent<RorOdoriz::ButtonHubController>();
  hub->controlledButton = controlled;
  // The empty reference in the middle checks that the hub passes over an unset entry and still
  // follows the button after it.
  hub->inputButtons = {engine::Ref<RorOdoriz::Button>(a), engine::Ref<RorOdoriz::Button>(),
                       engine::Ref<RorOdoriz::Button>(b)};
  log.Watch(*controlled);
  Wake();
  Frames(1);
  // No frame runs between these calls, so the hub must answer the buttons' events directly. A
  // presses the hub, B changes nothing, A's release leaves B holding it, and B's cancel ends the
  // press.
  a->Press();
  b->Press();
  a->Release();
  EXPECT_TRUE(controlled->Pressed());
  b->Cancel();
  EXPECT_FALSE(controlled->Pressed());
  EXPECT_EQ(log.Take(), "down state up cancel") << "the last one's cancel cancels the hub";

  // The same hub again, but its last button ends with a release, so this time the hub clicks.
  a->Press();
  a->Release();
  EXPECT_EQ(log.Take(), "down state click up state");

  // A hub switched off follows nothing.
  hub->SetEnabled(false);
  a->Press();
  EXPECT_FALSE(controlled->Pressed());
}

}  // namespace
}  // namespace touch_test
