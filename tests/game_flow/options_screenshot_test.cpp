#include <gtest/gtest.h>

#include <string>

#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/screenshot.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "game_flow/level_manager.h"
#include "race_window_fixture.h"
#include "scenes/cover_controls_setup.h"
#include "scenes/screens_setup.h"

namespace game_flow_test {
namespace {

using engine::Color;
using testing_support::ExpectColourNear;
using Controls = scenes::CoverControlsLook;
using Look = scenes::ScreensLook;

// The cover with its mode toggles and gear, and the open options panel,
// drawn into a phone-shaped window: written out for a look, and checked by
// the pixels that say each control is there.
class OptionsScreenshotTest : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    OpenRaceWindow(540, 960);
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
  }

  void Shoot(const char* name) {
    Frames(30);
    ASSERT_TRUE(host.CaptureFrame(frame));
    testing_support::KeepShot(frame, std::string("options_") + name);
    scale = static_cast<float>(frame.width) / Look::referenceWidth;
  }

  // A pixel in reference units from the top-left corner.
  Color At(float x, float yFromTop) const {
    return frame.GetPixel(static_cast<int>(x * scale),
                          frame.height - 1 - static_cast<int>(yFromTop * scale));
  }
  float Width() const { return static_cast<float>(frame.width) / scale; }
  float Middle() const { return static_cast<float>(frame.height) / scale / 2; }

  static bool IsPanel(Color c) { return c.b > c.r + 0.1f && c.r < 0.25f && c.g < 0.3f; }

  static void Press(const std::string& path) {
    engine::Transform* found = engine::GameObject::Find("Screens")->transform()->Find(path);
    ASSERT_NE(found, nullptr) << path;
    found->gameObject()->GetComponent<engine::ui::Button>()->Press();
  }

  float scale = 1;
};

TEST_F(OptionsScreenshotTest, CoverModesAndTheOpenOptionsPanelLookFinished) {
  engine::KeyValueStore::SetInt("HapticFeedbackUserEnable", 0);
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);

  // The cover: Classic picked in blue, Solo on the navy track, the gear.
  Shoot("cover");
  const float modesY = Controls::modesCentreY;
  const float centre = Width() / 2;
  ExpectColourNear(At(centre - Controls::modeOffsetX - 140, modesY), Controls::selected, 0.08f,
                   "the selected mode");
  EXPECT_TRUE(IsPanel(At(centre + Controls::modeOffsetX + 110, modesY))) << "the other mode";
  const Color skyBefore = At(centre, 40);
  const Color crownsBefore = At(Width() - 60, 110);
  EXPECT_TRUE(IsPanel(At(Controls::gearInset - 45, Controls::gearInset))) << "the gear's disc";

  // The panel: navy over the shaded course, sound on (green), vibration off (grey).
  Press("Cover/OptionsButton");
  Shoot("panel");
  const float panelY = Middle() - Controls::optionsCentreY;
  EXPECT_TRUE(IsPanel(At(centre - Controls::optionsWidth / 2 + 30, panelY)));
  const float switchX = centre + 370 - Controls::switchInset - 60;
  const float rowsY = panelY - Controls::rowsCentreY;
  // Six rows from the top: sound, vibration, less motion, colour-safe,
  // language, privacy (y grows downwards here).
  const auto rowY = [&](int row) { return rowsY - Controls::RowY(row); };
  ExpectColourNear(At(switchX, rowY(0)), Controls::switchOn, 0.1f, "sound on");
  ExpectColourNear(At(switchX + 120, rowY(1)), Controls::switchOff, 0.1f, "vibration off");
  ExpectColourNear(At(switchX + 120, rowY(2)), Controls::switchOff, 0.1f, "less motion off");
  ExpectColourNear(At(switchX + 120, rowY(3)), Controls::switchOff, 0.1f, "colour-safe off");
  ExpectColourNear(At(centre + 370 - Controls::switchInset - 150, rowY(4)), Controls::selected,
                   0.1f, "the language's pill");
  ExpectColourNear(At(centre + 370 - Controls::switchInset, rowY(5) + 30), Controls::selected, 0.1f,
                   "the privacy row's arrow");
  const auto sum = [](Color c) { return c.r + c.g + c.b; };
  EXPECT_LT(sum(At(centre, 40)), 0.75f * sum(skyBefore)) << "the sky is shaded behind the panel";
  EXPECT_LT(sum(At(Width() - 60, 110)), 0.75f * sum(crownsBefore))
      << "what the shop put on the cover is shaded too";
}

}  // namespace
}  // namespace game_flow_test
