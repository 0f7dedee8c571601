#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_model.h"
#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "game_flow/level_manager.h"
#include "game_flow/race_window_fixture.h"
#include "harness/autopilot.h"
#include "scenes/race_scene.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_manager.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/screenshot_support.h"

namespace scenes_test {
namespace {

using engine::Color;
using GameFramework::SimpleGame::LevelManager;

// Level 25 brings the full field of twenty opponents; the picture is taken
// while the pack is still close together ahead of the player, so a player
// sees the skins side by side.
class OpponentSkinsScreenshotTest : public game_flow_test::RaceWindowTest {
 protected:
  static constexpr int kWidth = 390;
  static constexpr int kHeight = 844;
  void SetUp() override {
    RaceWindowTest::SetUp();
    OpenRaceWindow(kWidth, kHeight);
  }
};

// Hue of a colour with its brightness taken out, so a lit or shaded body
// part still matches the colour its skin names.
bool SameHue(const Color& seen, const Color& skin) {
  const float m = std::max({seen.r, seen.g, seen.b});
  const float k = std::max({skin.r, skin.g, skin.b});
  if (m < 0.15f || k <= 0) return false;
  return std::fabs(seen.r / m - skin.r / k) + std::fabs(seen.g / m - skin.g / k) +
             std::fabs(seen.b / m - skin.b / k) <
         0.2f;
}

TEST_F(OpponentSkinsScreenshotTest, ALevel25FieldShowsOpponentsInDifferentSkins) {
  LevelManager::SetLevel(25);
  LevelManager::reseedOverride = 3;
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(5);
  // Down on the cover starts the play; then straight on at full speed, into
  // the pack lined up below.
  engine::VirtualFinger finger;
  const engine::Vector2 down(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f);
  finger.Down(down);
  Frames(2);
  finger.Move(down + engine::Vector2(0, engine::Screen::height() * 0.12f));
  Frames(15);
  ASSERT_TRUE(host.CaptureFrame(frame));
  testing_support::KeepShot(frame, "opponent_skins_level_25");
  finger.Up();

  // Each opponent in the picture whose body shows its skin's main colour.
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  std::vector<Stepdash::Player*> players;
  engine::FindObjectsOfType(players);
  ASSERT_EQ(players.size(), 21u) << "twenty opponents and the player";
  std::set<std::string> skinsSeen;
  int opponentsSeen = 0;
  for (Stepdash::Player* player : players) {
    if (Stepdash::PlayerManager::Instance()->IsMainPlayer(player)) continue;
    auto* user = player->character->GetComponent<VorAvod::SkinUserSimple>();
    VorAvod::Skin* skin = user ? user->GetSkin(3) : nullptr;
    ASSERT_NE(skin, nullptr);
    const Color main = skin->GetSkinItem<VorAvod::SkinItem_ColorBase>("MainColor")->GetColor(0, 1);
    const Stepdash::CharacterModel* model = player->character->model.Get();
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(model->mainColorRenderers.empty());
    const engine::Vector3 at =
        camera->WorldToViewportPoint(model->mainColorRenderers.front()->transform()->position());
    if (at.z <= 0 || at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) continue;
    const int cx = static_cast<int>(at.x * static_cast<float>(frame.width));
    const int cy = static_cast<int>(at.y * static_cast<float>(frame.height));
    bool found = false;
    for (int y = std::max(0, cy - 4); y <= std::min(frame.height - 1, cy + 4) && !found; ++y) {
      for (int x = std::max(0, cx - 4); x <= std::min(frame.width - 1, cx + 4) && !found; ++x)
        found = SameHue(frame.GetPixel(x, y), main);
    }
    if (!found) continue;
    ++opponentsSeen;
    skinsSeen.insert(skin->GetSkinItem<VorAvod::SkinItem_StringBase>("NameID")->GetString(0, 1));
  }
  EXPECT_GE(opponentsSeen, 5) << "the pack ahead is in the picture";
  EXPECT_GE(skinsSeen.size(), 4u) << "in several different skins";
  std::string seen;
  for (const std::string& id : skinsSeen) seen += id + " ";
  std::printf("opponents seen %d, skins %s\n", opponentsSeen, seen.c_str());
}

}  // namespace
}  // namespace scenes_test
