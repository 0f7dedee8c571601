// The small application helpers: the manifest helpers, the frame-time
// evener's wait, the sorting layer during a pause and the layout rebuild.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_fixture.h"
#include "presentation/sorting_layer.h"
#include "presentation/spike_fixer_manager.h"
#include "presentation/ui_layout_rebuild.h"
#include "presentation/uni_time.h"
#include "presentation/xml_utility.h"
#include "support/engine_fixture.h"

namespace {

using Stepdash::XmlUtility;

TEST(XmlUtility, AManifestIsReadEditedAndWrittenBackWithItsLayout) {
  const std::string path = testing::TempDir() + "/manifest.xml";
  std::ofstream(path) << "<manifest xmlns:android=\"urn:a\">\n  <application>\n"
                         "    <activity android:name=\"Main\"/>\n"
                         "    <activity android:name=\"Other\" android:exported=\"false\"/>\n"
                         "  </application>\n</manifest>\n";
  pugi::xml_document document;
  ASSERT_TRUE(XmlUtility::TryGetManifest(path, document));
  pugi::xml_node application = XmlUtility::GetNode(document, "application");
  ASSERT_TRUE(application);
  pugi::xml_node other = XmlUtility::GetNode(application, "activity", "android:name", "Other");
  ASSERT_TRUE(other);
  EXPECT_FALSE(XmlUtility::GetNode(application, "activity", "android:name", "Missing"));
  EXPECT_FALSE(XmlUtility::GetNode(pugi::xml_node(), "activity", "android:name", "Other"));

  XmlUtility::SetNodeAttribute(document, other, "android", "exported", "urn:a", "true");
  XmlUtility::SetNodeAttribute(document, other, "android", "theme", "urn:a", "Dark");
  pugi::xml_node added = XmlUtility::AddNode(document, application, "service");
  XmlUtility::AddText(document, added, "hello");
  std::ostringstream written;
  document.save(written, "", pugi::format_raw);
  const std::string text = written.str();
  EXPECT_NE(text.find("android:exported=\"true\""), std::string::npos) << text;
  EXPECT_EQ(text.find("android:exported=\"false\""), std::string::npos) << text;
  EXPECT_NE(text.find("android:theme=\"Dark\""), std::string::npos);
  EXPECT_NE(text.find("<service>hello</service>\n"), std::string::npos) << "a line break follows";
  EXPECT_NE(text.find("\n    <activity"), std::string::npos) << "the white space is kept";

  std::ofstream(path) << "<manifest><unclosed></manifest>";
  EXPECT_FALSE(XmlUtility::TryGetManifest(path, document));
  EXPECT_FALSE(document.first_child());
  EXPECT_FALSE(XmlUtility::TryGetManifest(testing::TempDir() + "/missing.xml", document));
}

TEST(SpikeFixer, TheWaitIsInMillisecondsAndNeverLongerThanTheFrame) {
  struct Case {
    double setting;
    double frameSeconds;
    double wait;
  };
  const Case cases[] = {
      {8, 0.005, 2},     // a quick frame waits for the rest of the setting
      {8, 0.002, 2},     // but never longer than the frame took
      {8, 0.016, 0},     // a frame longer than the setting waits not at all
      {2000, 0.02, 20},  // a huge setting waits one frame's time, then ends
      {8, 0.0, 0},       // no frame time: nothing to even out
      {0.5, 0.001, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(UniSpikeFixer::SpikeFixerManager::WaitMilliseconds(c.setting, c.frameSeconds),
                c.wait, 1e-9)
        << c.setting << " ms after " << c.frameSeconds << " s";
  }
}

}  // namespace

namespace {

// A renderer created while the game is paused (a pop-up over a paused race)
// still gets its layer and order: skipping it would draw it under the race.
class SortingLayerTest : public testing_support::EngineTest {};

TEST_F(SortingLayerTest, ARendererCreatedDuringAPauseStillGetsItsOrder) {
  engine::SortingLayers::Add("UI");
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused);
    Stepdash::UniTime::Pause("Popup", paused);
    engine::GameObject* object = engine::GameObject::Create("Badge");
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto* layer = object->AddComponent<Stepdash::SortingLayer>();
    layer->sortingLayerName = "UI";
    layer->orderInLayer = 7;
    object->SetActive(true);
    EXPECT_EQ(Stepdash::UniTime::Paused(), paused);
    EXPECT_EQ(renderer->sortingLayerName(), "UI");
    EXPECT_EQ(renderer->sortingOrder(), 7);
    Stepdash::UniTime::Pause("Popup", false);
  }
}

class UILayoutRebuildTest : public UiTest {};

TEST_F(UILayoutRebuildTest, ARowSwitchedOffOrOnMovesItsSiblingsBeforeTheNextPointerLooks) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* list = MakeElement("List", canvas, {0, 0}, {300, 300});
  list->AddComponent<engine::ui::LayoutGroup>()->expandChildrenAcross = true;
  // Two rows in a column; a pointer over the first row's place.
  engine::GameObject* first = MakeElement("First", list, {}, {0, 100});
  first->AddComponent<engine::ui::Image>();
  engine::GameObject* second = MakeElement("Second", list, {}, {0, 100});
  second->AddComponent<engine::ui::Image>();
  const engine::Vector2 topRow = Centre({0, 100});
  const engine::Vector2 secondRow = Centre({0, 0});
  struct Case {
    const char* name;
    bool rebuild;
    const char* hitAfterTheSwitch;  // what a pointer over the top row finds
  };
  for (const Case& c : {Case{"marked", true, "Second"}, Case{"not marked", false, nullptr}}) {
    SCOPED_TRACE(c.name);
    if (c.rebuild) first->AddComponent<Stepdash::UILayoutRebuild>();
    first->SetActive(true);
    Frames(1);
    ASSERT_EQ(Ui().Raycast(topRow)->gameObject(), first);
    ASSERT_EQ(Ui().Raycast(secondRow)->gameObject(), second);
    // Switched off by a handler in the middle of the frame's pointers.
    first->SetActive(false);
    engine::ui::Graphic* hit = Ui().Raycast(topRow);
    if (c.hitAfterTheSwitch) {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->gameObject()->name(), c.hitAfterTheSwitch) << "the second row moved up";
      EXPECT_EQ(Ui().Raycast(secondRow), nullptr);
      // And back: the second row makes room again at once.
      first->SetActive(true);
      EXPECT_EQ(Ui().Raycast(secondRow)->gameObject(), second);
    } else {
      EXPECT_EQ(hit, nullptr) << "the layout as it was before the switch";
    }
    if (auto* mark = first->GetComponent<Stepdash::UILayoutRebuild>())
      engine::DestroyImmediate(mark);
  }
}

}  // namespace
