/*
 * Checks the flat list of interface elements that UiTree collects, its JSON form, the matching of
 * paths, and scripted taps that name an element instead of a pixel. Most of it rests on one menu
 * that BuildMenu lays out, where the elements differ in what keeps a tap from reaching them. The
 * same menu is first read through UiTree and then tapped by name, so an element reported as not
 * interactable is also one whose named tap must fail. The remaining tests need no menu and run
 * tables of inputs.
 */
#include "engine/ui/ui_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::ScriptedInput;
using engine::Vector2;
using engine::ui::UiElement;
using engine::ui::UiTree;

namespace {

class UiTreeTest : public UiTest {
 protected:
  // A menu canvas with one element of each situation a tap can meet, and an
  // overlay canvas whose sheet lies over one button.
  void BuildMenu() {
    GameObject* menu = MakeCanvas(0, "Menu");
    // The only button that a tap can reach. Its rect runs from (170, 740) to (370, 820) in screen
    // pixels, the numbers the JSON check relies on.
    MakeButton("Play", menu, {0, 300}, {200, 80}, &playClicks);
    GameObject* label =
        MakeElement("Label", menu->transform()->Find("Play")->gameObject(), {}, {200, 80});
    label->AddComponent<engine::ui::Text>()->text = "Play";
    MakeButton("Locked", menu, {0, 180}, {200, 80}, &otherClicks)->interactable = false;
    // Spans y 20 to 100 from the canvas centre; the overlay's sheet spans 10 to 110 and is wider,
    // so it hides this button completely.
    MakeButton("Covered", menu, {0, 60}, {200, 80}, &otherClicks);
    GameObject* faded = MakeElement("Faded", menu, {0, -60}, {200, 80});
    // The group's alpha also applies to the button inside, which has no setting of its own that
    // hides it.
    faded->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
    MakeButton("Inside", faded, {}, {200, 80}, &otherClicks);
    GameObject* viewport = MakeElement("Viewport", menu, {0, -180}, {200, 80});
    viewport->AddComponent<engine::ui::RectMask2D>();
    // The viewport reaches 40 units up and down from its centre, while this button spans 160 to
    // 240, so the mask cuts all of it away.
    MakeButton("Scrolled", viewport, {0, 200}, {200, 80}, &otherClicks);
    MakeElement("Picture", menu, {0, -300}, {200, 80})->AddComponent<engine::ui::Image>();
    MakeButton("Gone", menu, {0, -400}, {200, 80}, &otherClicks)->gameObject()->SetActive(false);

    GameObject* overlay = MakeCanvas(1, "Overlay");
    MakeElement("Sheet", overlay, {0, 60}, {300, 100})->AddComponent<engine::ui::Image>();
    // One frame lays the canvases out, so callers can read rects and tap straight after BuildMenu.
    Frames(1);
  }

  // Keyed by full path, so elements sharing a path would collapse into the last one. Names under
  // one parent in BuildMenu must stay distinct.
  static std::map<std::string, UiElement> ByPath() {
    std::map<std::string, UiElement> out;
    for (UiElement& e : UiTree::Collect()) out[e.path] = e;
    return out;
  }

  // The buttons' click handlers hold pointers to these counters. Play has its own; the other
  // buttons share otherClicks, which must stay 0.
  int playClicks = 0;
  int otherClicks = 0;
};

TEST_F(UiTreeTest, EachElementSaysWhetherATapAtItsCentreWouldReachIt) {
  BuildMenu();
  struct Row {
    const char* path;
    const char* type;
    bool visible;
    bool interactable;
  };
  const Row rows[] = {
      {"Menu", "Canvas", true, false},
      {"Menu/Play", "Button", true, true},
      // A label on a button passes its presses up: the button takes them.
      {"Menu/Play/Label", "Text", true, false},
      {"Menu/Locked", "Button", true, false},
      // Drawn, but the overlay's sheet catches a press first.
      {"Menu/Covered", "Button", true, false},
      {"Menu/Faded", "Rect", false, false},
      {"Menu/Faded/Inside", "Button", false, false},
      {"Menu/Viewport", "Rect", true, false},
      // Outside its viewport's mask.
      {"Menu/Viewport/Scrolled", "Button", false, false},
      {"Menu/Picture", "Image", true, false},
      {"Overlay", "Canvas", true, false},
      {"Overlay/Sheet", "Image", true, false},
  };
  const auto tree = ByPath();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    auto it = tree.find(row.path);
    // Stops the test when a path is missing, since the lines below read through the iterator.
    ASSERT_NE(it, tree.end());
    EXPECT_EQ(it->second.type, row.type);
    EXPECT_EQ(it->second.visible, row.visible);
    EXPECT_EQ(it->second.interactable, row.interactable);
  }
  EXPECT_EQ(tree.count("Menu/Gone"), 0u) << "an inactive element is not part of the interface";
  // Together with the lookups above, equal sizes prove that the tree holds nothing beyond the
  // listed rows.
  EXPECT_EQ(tree.size(), std::size(rows));

  const UiElement& play = tree.at("Menu/Play");
  EXPECT_EQ(play.rect.center(), Centre({0, 300}));
  EXPECT_EQ(play.rect.width, 200);
  EXPECT_EQ(tree.at("Menu/Play/Label").text, "Play");

  const auto json = nlohmann::json::parse(UiTree::ToJson(UiTree::Collect()));
  EXPECT_EQ(json["screen"]["width"], 540);
  // Element 0 is the Menu canvas: a parent is listed before its children.
  const auto& first = json["elements"][1];
  EXPECT_EQ(first["path"], "Menu/Play");
  // The rect is given by its lowest corner, with y up: 270 - 100 = 170 and 480 + 300 - 40 = 740.
  EXPECT_EQ(first["rect"]["x"], 170);
  EXPECT_EQ(first["rect"]["y"], 740);
  EXPECT_EQ(first["interactable"], true);
}

// A suffix has to start at the beginning of a name and reach the end of the path, so "Button" does
// not match ShopButton and "Cover" does not match its child. An empty suffix matches nothing.
TEST_F(UiTreeTest, PathsMatchByWholeNamesFromTheEnd) {
  const struct {
    const char* path;
    const char* suffix;
    bool match;
  } cases[] = {
      {"Screens/Cover/ShopButton", "Cover/ShopButton", true},
      {"Screens/Cover/ShopButton", "Screens/Cover/ShopButton", true},
      {"Screens/Cover/ShopButton", "ShopButton", true},
      {"Screens/Cover/ShopButton", "Button", false},
      {"Screens/Cover/ShopButton", "over/ShopButton", false},
      {"Screens/Cover/ShopButton", "Cover", false},
      {"Screens/Cover/ShopButton", "", false},
      {"Cover", "Screens/Cover", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UiTree::PathEndsWith(c.path, c.suffix), c.match) << c.path << " / " << c.suffix;
}

TEST_F(UiTreeTest, NamedTapClicksTheElementAndATapOnNothingReachableFailsNamingIt) {
  BuildMenu();
  engine::ScopedLogCapture log;
  std::string error;
  // "Menu/Play" and "Play" both reach the button, hence two clicks. Four entries name elements
  // that a tap cannot reach, and "lay" is only part of a name. A failed tap does not end the
  // script: the one in frame 8 still clicks.
  ASSERT_TRUE(ScriptedInput::LoadFromString(R"([
      {"frame": 2, "tap": "Menu/Play"},
      {"frame": 4, "tap": "Locked"},
      {"frame": 4, "tap": "Covered"},
      {"frame": 5, "tap": "Inside"},
      {"frame": 5, "tap": "Scrolled"},
      {"frame": 6, "tap": "lay"},
      {"frame": 8, "tap": "Play"}])",
                                            &error))
      << error;
  Frames(12);
  EXPECT_EQ(playClicks, 2);
  EXPECT_EQ(otherClicks, 0);
  // Failures are kept in script order, under the names as the script wrote them.
  EXPECT_EQ(ScriptedInput::failedTaps(),
            (std::vector<std::string>{"Locked", "Covered", "Inside", "Scrolled", "lay"}));
  for (const char* path : {"\"Locked\"", "\"Covered\"", "\"Inside\"", "\"Scrolled\"", "\"lay\""})
    EXPECT_EQ(log.Count(engine::LogLevel::Error, path), 1) << path;
  // The failures belong to that script: a new one starts clean.
  ASSERT_TRUE(ScriptedInput::LoadFromString("[]", &error));
  EXPECT_TRUE(ScriptedInput::failedTaps().empty());
}

TEST_F(UiTreeTest, TapEntriesAreCheckedLikeTouches) {
  // Holds only a fragment of each expected message, so the rest of the wording can change freely.
  const struct {
    const char* json;
    const char* fault;
  } cases[] = {
      {R"([{"tap": "Cover/ShopButton"}])", "entry 0: needs exactly one"},
      {R"([{"time": 1, "tap": ""}])", "entry 0: \"tap\" must name"},
      {R"([{"time": 1, "tap": 3}])", "entry 0: \"tap\" must name"},
      {R"([{"time": 1, "tap": "A", "phase": "began"}])", "takes no \"phase\""},
      {R"([{"time": 1, "tap": "A", "x": 3, "y": 4}])", "takes no \"x\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ScriptedInput::LoadFromString(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.fault), std::string::npos) << "got \"" << error << "\"";
  }
  std::string error;
  // A 300-character name must be refused with a message under 200 characters, so the message
  // cannot repeat the name in full.
  const std::string longName = "[{\"time\": 1, \"tap\": \"" + std::string(300, 'a') + "\"}]";
  EXPECT_FALSE(ScriptedInput::LoadFromString(longName, &error));
  EXPECT_LT(error.size(), 200u);
}

}  // namespace
