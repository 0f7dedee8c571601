// The small application helpers: the manifest helpers, the frame-time
// evener's wait, and the sorting layer during a pause.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/sorting_layer.h"
#include "presentation/spike_fixer_manager.h"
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

}  // namespace
