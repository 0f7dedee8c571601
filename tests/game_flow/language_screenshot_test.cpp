/*
 * Loads the race scene in each listed language, takes a picture of the cover and then of the
 * opened options panel, and checks the labels found in each view. SetUp fixes the window, seed and
 * language before the scene loads. Shoot lets frames pass before capturing, so each label check
 * comes after its Shoot and reads the settled screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/localisation/localisation.h"
#include "engine/render/screenshot.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_flow/level_manager.h"
#include "packages/localisation/language.h"
#include "race_window_fixture.h"
#include "support/screenshot_support.h"

namespace game_flow_test {
namespace {

// The cover and its options panel in the languages whose words run longest
// (German) and whose script the game's face lacks (Japanese), drawn into a
// phone-shaped window: written out for a look, and checked label by label
// for glyphs the face lacks (they would show as empty boxes) and for text
// spilling out of its box.
class LanguageScreenshotTest : public RaceWindowTest,
                               public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The fixture's own SetUp comes first, then the window; the seed and the language code must be
    // in place before the load, so that the scene's objects already find them while being set up.
    RaceWindowTest::SetUp();
    OpenRaceWindow(540, 1170);
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
    packages::localisation::Language::SetRunLanguageCode(GetParam());
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  }

  void Shoot(const std::string& name) {
    // Thirty frames let the view settle before the capture. The kept name carries the language, as
    // in "language_ja_cover", so the runs do not share a name.
    Frames(30);
    ASSERT_TRUE(host.CaptureFrame(frame));
    testing_support::KeepShot(frame, std::string("language_") + GetParam() + "_" + name);
  }

  // Every label on screen now.
  static std::vector<engine::ui::Text*> VisibleLabels() {
    std::vector<engine::GameObject*> roots;
    engine::Scene::Active().GetRootObjects(roots);
    std::vector<engine::ui::Text*> labels, shown;
    for (engine::GameObject* root : roots) root->GetComponentsInChildren(labels);
    for (engine::ui::Text* label : labels) {
      // A label that is switched off, has no text or has no drawn bitmap shows nothing, so it must
      // not count towards the minimum.
      if (label->isActiveAndEnabled() && !label->text.empty() && label->bitmap().width > 0)
        shown.push_back(label);
    }
    return shown;
  }

  // The minimum matters because the loop below would pass without checking anything if no label
  // were visible.
  static void ExpectFinishedLabels(size_t atLeast) {
    const std::vector<engine::ui::Text*> labels = VisibleLabels();
    EXPECT_GE(labels.size(), atLeast);
    for (const engine::ui::Text* label : labels) {
      const engine::Transform* parent = label->transform()->parent();
      // The parent's name goes into the failure message; a label at the root has no parent and
      // gives its own name.
      const std::string name = parent ? parent->gameObject()->name() : label->gameObject()->name();
      const std::string& face = engine::ui::Font::EffectiveFontFile(label->fontFile);
      EXPECT_TRUE(engine::ui::Font::HasGlyphs(
          label->text, label->fontStyle == engine::ui::FontStyle::Bold, face))
          << name << ": \"" << label->text << "\" has characters its face lacks";
      // Labels that do not shrink to fit are checked for glyphs but not held to their box.
      if (!label->shrinkToFit) continue;
      const auto* rect = label->GetComponent<engine::ui::RectTransform>();
      ASSERT_NE(rect, nullptr);
      // One unit of slack absorbs rounding: a box 200 wide accepts a bitmap of up to 201.
      EXPECT_LE(label->bitmap().width, rect->worldRect().width + 1)
          << name << ": \"" << label->text << "\" is wider than its box";
      EXPECT_LE(label->bitmap().height, rect->worldRect().height + 1)
          << name << ": \"" << label->text << "\" is taller than its box";
    }
  }
};

TEST_P(LanguageScreenshotTest, TheCoverAndItsOptionsLookFinished) {
  Shoot("cover");
  EXPECT_EQ(engine::Localisation::SelectedLanguageCode(), GetParam());
  ExpectFinishedLabels(8);

  engine::Transform* gear =
      engine::GameObject::Find("Screens")->transform()->Find("Cover/OptionsButton");
  ASSERT_NE(gear, nullptr);
  gear->gameObject()->GetComponent<engine::ui::Button>()->Press();
  Shoot("options");
  ExpectFinishedLabels(14);
}

// The code itself becomes the test's suffix, so a failure names its language.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreenshotTest, ::testing::Values("ja", "de"),
                         [](const auto& shot) { return std::string(shot.param); });

}  // namespace
}  // namespace game_flow_test
