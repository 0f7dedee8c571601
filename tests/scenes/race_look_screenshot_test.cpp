#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game_flow/level_manager.h"
#include "game_flow/race_window_fixture.h"
#include "harness/autopilot.h"
#include "presentation/sky_backdrop.h"
#include "racers/steer_hint.h"
#include "scenes/race_scene.h"
#include "standings/placement_label.h"
#include "standings/placement_ui_item.h"
#include "standings/placement_ui_list.h"
#include "standings/username_follow_character.h"
#include "support/screenshot_support.h"

namespace scenes_test {
namespace {

using engine::Color;
using engine::Rect;
using GameFramework::SimpleGame::LevelManager;

struct LookCase {
  int level;
  // With the bot finger; without, one finger holds the stick straight ahead.
  bool autopilot;
  int frames;
};

// The race mid-play on a phone-shaped window with a notch and a gesture bar,
// photographed at several levels (each in its own theme); the pictures are
// written to the test folder for a look.
class RaceLookScreenshotTest : public game_flow_test::RaceWindowTest,
                               public ::testing::WithParamInterface<LookCase> {
 protected:
  static constexpr int kWidth = 390;
  static constexpr int kHeight = 844;

  void SetUp() override {
    RaceWindowTest::SetUp();
    OpenRaceWindow(kWidth, kHeight);
    // 47 pixels of notch along the top, 34 of gesture bar along the bottom.
    engine::Screen::SetNativeSafeArea(Rect(0, 34, kWidth, kHeight - 34 - 47));
  }

  void Load(int level) {
    LevelManager::SetLevel(level);
    LevelManager::reseedOverride = 3;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(5);
  }

  void Shoot(const std::string& name) {
    ASSERT_TRUE(host.CaptureFrame(frame));
    testing_support::KeepShot(frame, std::string("race_look_") + name);
  }

  // Share of the pixels between the top and bottom fractions of the frame
  // where something other than the sky is drawn.
  float ShareNotSky(float fromBottom, float toTop) const {
    const engine::Camera* camera = engine::Camera::main();
    const auto* sky =
        engine::GameObject::Find("SkyBackdrop")->GetComponent<Stepdash::SkyBackdrop>();
    int drawn = 0, all = 0;
    for (int y = static_cast<int>(frame.height * fromBottom);
         y < static_cast<int>(frame.height * toTop); y += 3) {
      for (int x = 0; x < frame.width; x += 3) {
        const engine::Vector3 direction =
            camera
                ->ViewportPointToRay({(x + 0.5f) / static_cast<float>(frame.width),
                                      (y + 0.5f) / static_cast<float>(frame.height)})
                .direction.normalized();
        const Color expected = sky->ColorAt(direction.y);
        const Color c = frame.GetPixel(x, y);
        ++all;
        if (std::fabs(c.r - expected.r) + std::fabs(c.g - expected.g) +
                std::fabs(c.b - expected.b) >
            0.18f)
          ++drawn;
      }
    }
    return all ? static_cast<float>(drawn) / static_cast<float>(all) : 0;
  }

  static bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
  }
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
  }

  // What the player reads over the racers' heads (each racer's label, its
  // "YOU" marker and its name tag) and the play screen's own parts.
  struct Drawn {
    std::vector<std::vector<Rect>> racers;
    std::vector<Rect> interface;
  };
  static Drawn WhatIsDrawn() {
    Drawn d;
    for (Stepdash::PlacementLabel* label : Stepdash::PlacementLabel::Live()) {
      if (!label->IsShown()) continue;
      std::vector<Rect> parts{label->label->worldRect()};
      if (auto* marker = label->playerMarker.Get(); marker && marker->gameObject()->activeSelf())
        parts.push_back(marker->worldRect());
      if (auto* tag = label->nameTag.Get();
          tag && tag->IsShown() && tag->gameObject()->activeInHierarchy())
        parts.push_back(tag->label->worldRect());
      d.racers.push_back(parts);
    }
    const auto* list =
        engine::GameObject::Find("PlacementUIList")->GetComponent<Stepdash::PlacementUIList>();
    for (const auto& ref : list->Items()) {
      const Stepdash::PlacementUIItem* row = ref.Get();
      if (row && row->canvasGroup->alpha > 0.05f)
        d.interface.push_back(row->GetComponent<engine::ui::RectTransform>()->worldRect());
    }
    for (const char* name : {"ProgressBar", "GemCounter", "SkipOffer"}) {
      if (const engine::GameObject* part = engine::GameObject::Find(name);
          part && part->activeInHierarchy())
        d.interface.push_back(part->GetComponent<engine::ui::RectTransform>()->worldRect());
    }
    return d;
  }
};

TEST_P(RaceLookScreenshotTest, MidRaceTheCourseFillsThePictureAndEveryLabelReadsClear) {
  const LookCase c = GetParam();
  engine::KeyValueStore::SetInt(Stepdash::SteerHint::hasSteered_keySave, 0);
  Load(c.level);
  engine::VirtualFinger finger;
  const engine::Vector2 down(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f);
  if (c.autopilot) {
    harness::AutopilotFinger::Install(false);
  } else {
    // Down on the cover starts the play; then straight up: full speed ahead.
    finger.Down(down);
    Frames(2);
    finger.Move(down + engine::Vector2(0, engine::Screen::height() * 0.12f));
  }
  Frames(c.frames);
  Shoot("level_" + std::to_string(c.level));

  // Behind the HUD, the course, the racers and the world around them,
  // not an empty sky.
  EXPECT_GT(ShareNotSky(0.05f, 0.8f), 0.33f) << "the course fills most of the frame";

  const Rect safe = engine::Screen::safeArea();
  const Drawn drawn = WhatIsDrawn();
  ASSERT_FALSE(drawn.racers.empty()) << "the main player's label at least";
  ASSERT_FALSE(drawn.interface.empty());
  for (const Rect& part : drawn.interface)
    EXPECT_TRUE(Inside(part, safe)) << "inside the safe area";
  for (size_t i = 0; i < drawn.racers.size(); ++i) {
    for (const Rect& mine : drawn.racers[i]) {
      EXPECT_TRUE(Inside(mine, safe)) << "label " << i << " inside the safe area";
      for (const Rect& part : drawn.interface) EXPECT_FALSE(Overlap(mine, part)) << "label " << i;
      for (size_t k = i + 1; k < drawn.racers.size(); ++k) {
        for (const Rect& theirs : drawn.racers[k])
          EXPECT_FALSE(Overlap(mine, theirs)) << "labels " << i << " and " << k;
      }
    }
  }

  engine::GameObject* hint =
      engine::GameObject::Find("SteerHint")->transform()->GetChild(0)->gameObject();
  if (c.level > 3) {
    EXPECT_FALSE(hint->activeSelf()) << "past the first levels a player needs no lesson";
    return;
  }
  // Straight ahead is not steering yet: the hand shows; a drag sideways is,
  // and it goes for good.
  ASSERT_TRUE(hint->activeSelf()) << "the steering hint on the first level";
  EXPECT_FALSE(Stepdash::SteerHint::HasSteered());
  finger.Move(down + engine::Vector2(engine::Screen::width() * 0.15f, 0));
  Frames(3);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(Stepdash::SteerHint::HasSteered());
  finger.Up();
  Load(c.level);
  finger.Down(down);
  Frames(10);
  EXPECT_FALSE(
      engine::GameObject::Find("SteerHint")->transform()->GetChild(0)->gameObject()->activeSelf())
      << "remembered at the next play";
  finger.Up();
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceLookScreenshotTest,
                         ::testing::Values(LookCase{1, false, 60}, LookCase{15, true, 170},
                                           LookCase{30, true, 110}, LookCase{60, true, 110}),
                         [](const ::testing::TestParamInfo<LookCase>& p) {
                           return "Level" + std::to_string(p.param.level);
                         });

}  // namespace
}  // namespace scenes_test
