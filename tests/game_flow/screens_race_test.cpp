#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_model.h"
#include "course/level_end.h"
#include "course/level_end_pool.h"
#include "course/scatter_box.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "game_flow_fixture.h"
#include "scenes/level_end_setup.h"
#include "scenes/race_scene.h"
#include "scenes/screens_setup.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/username_manager.h"

namespace game_flow_test {
namespace {

using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;

// The cover's small print for keys and controllers, on the desktop.
const std::string kKeysHint =
    " | Arrow keys, WASD or a stick to run and steer | Space or (A) to tap  \u00b7  Esc to step "
    "away";

// The race scene as the game ships it, on a store of its own.
class RaceScreensTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    scenes::RegisterRaceScene();
  }

  static void Load(int level) {
    LevelManager::SetLevel(level);
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(1);
  }

  static engine::GameObject* Screen(int index) {
    engine::GameObject* canvas = engine::GameObject::Find("Screens");
    if (!canvas) return nullptr;
    engine::Transform* screen = canvas->transform()->Find(scenes::kScreenNames[index]);
    return screen ? screen->gameObject() : nullptr;
  }

  // The screen on show (not counting one still animating out), or -1.
  static int Shown() {
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* screen = Screen(i);
      if (!screen || !screen->activeSelf()) continue;
      if (screen->GetComponent<engine::ui::CanvasGroup>()->alpha < 0.99f) continue;
      EXPECT_EQ(shown, -1) << "two screens shown at once";
      shown = i;
    }
    return shown;
  }

  // The cover's labels with the level shown: the prompt and the keys, the
  // modes, the player's name field (its caption, the stored name and the
  // clear measure of a guest name), the gear and the best score, the shop
  // button (its badge's mark) and the crowns, and last the options panel,
  // raised over them all (its language row names the language once the
  // panel first opens).
  static std::string Cover(int crowns, const std::string& level) {
    return level + " | Tap to play" + kKeysHint + " | Classic | Solo | Name | " +
           Stepdash::UsernameManager::PlayerUsername() +
           " | Guest 1234 |  | Best | 0 | Skins | ! | " + std::to_string(crowns) +
           " | Options | Sound | Vibration | Less motion | Colour-safe | Language |  | Manage "
           "privacy | > | Close";
  }

  // Every label of a screen, joined by " | ".
  static std::string Texts(int index) {
    std::vector<engine::ui::Text*> labels;
    Screen(index)->GetComponentsInChildren<engine::ui::Text>(labels, true);
    std::string out;
    for (auto* label : labels) out += (out.empty() ? "" : " | ") + label->text;
    return out;
  }

  static void Tap() {
    auto* button = GameFramework::GameScreenButton::Instance();
    ASSERT_NE(button, nullptr);
    button->OnPointerDown();
    button->OnPointerUp();
  }

  static Stepdash::Character* MainCharacter() {
    Stepdash::PlayerManager* players = Stepdash::PlayerManager::Instance();
    Stepdash::Player* main = players ? players->MainPlayer() : nullptr;
    return main ? main->character.Get() : nullptr;
  }
};

TEST_F(RaceScreensTest, TheFinishWaitsAtTheFootOfTheLastStep) {
  Load(3);
  const Stepdash::StepDescription& last = Stepdash::Stairs::Instance()->LastStep();
  auto* end = engine::GameObject::Find("LevelEnd")->GetComponent<Stepdash::LevelEnd>();
  ASSERT_NE(end, nullptr);
  EXPECT_LT((end->Position() - last.bottomFrontCenter).magnitude(), 1e-4f);

  engine::Transform* trigger = end->transform()->Find("LevelEndPool")->Find("LevelEndTrigger");
  ASSERT_NE(trigger, nullptr);
  engine::Vector3 low, high;
  Frames(1);
  ASSERT_TRUE(trigger->GetComponent<engine::Collider>()->GetBounds(low, high));
  const engine::Vector3 middle = (low + high) * 0.5f;
  const engine::Vector3 expected = last.bottomFrontCenter +
                                   last.forward * scenes::LevelEndLook::poolOffset +
                                   engine::Vector3(0, -scenes::LevelEndLook::poolHeight / 2, 0);
  EXPECT_LT((middle - expected).magnitude(), 0.01f)
      << "the trigger fills the basin in front of the last step";
  EXPECT_NEAR(high.y, last.bottomFrontCenter.y, 0.01f);

  auto* balls = end->GetComponentInChildren<Kestrel::ScatterBox>();
  ASSERT_NE(balls, nullptr);
  EXPECT_EQ(balls->scatteredInstances.size(), 8u * 10u);
  engine::Transform* confetti = end->transform()->Find("LevelEndPool")->Find("Confetti");
  ASSERT_NE(confetti, nullptr);
  EXPECT_FALSE(confetti->gameObject()->activeSelf());
}

// Drops the main player's racer into the basin from above its middle: the
// whole figure is carried there, and the racer is set going so its body
// falls.
void DropMainPlayerIntoTheBasin(Stepdash::Character* character) {
  const Stepdash::StepDescription& last = Stepdash::Stairs::Instance()->LastStep();
  const engine::Vector3 above = last.bottomFrontCenter +
                                last.forward * scenes::LevelEndLook::poolOffset +
                                engine::Vector3(0, 1, 0);
  character->input->hasBeenUsed = true;
  // As if it had run down to the last step: only from there does the
  // basin count as the finish.
  Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
  character->body->groundSensor->lastWalkedStep = character->body->groundSensor->lastStoodOnStep =
      stairs->stepSpawner->GetStep(stairs->StepCount() - 1);
  const engine::Vector3 delta = above - character->body->Position_Physical();
  for (const auto& ref : character->model->rigidbodies) {
    if (engine::Rigidbody* body = ref.Get()) {
      body->SetPosition(body->position() + delta);
      body->SetVelocity(engine::Vector3::zero());
    }
  }
}

TEST_F(RaceScreensTest, ACompletionShowsTheLevelJustPlayedAndATapOpensTheNextLevel) {
  Load(7);
  Frames(20);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Texts(0), Cover(0, "Level 07"));

  Tap();
  Frames(20);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Texts(1).rfind("Level 07", 0), 0u) << Texts(1);
  EXPECT_FALSE(Screen(0)->activeSelf()) << "the cover has animated out";

  Stepdash::Character* player = MainCharacter();
  ASSERT_NE(player, nullptr);
  DropMainPlayerIntoTheBasin(player);
  for (int i = 0; i < 100 && !Game::Instance()->IsLevelCompleted(); ++i) Frames(1);
  ASSERT_TRUE(Game::Instance()->IsLevelCompleted());
  EXPECT_TRUE(player->HasReachedlevelEnd());
  EXPECT_EQ(LevelManager::Level(), 8);
  engine::GameObject* confetti = engine::GameObject::Find("Confetti");
  ASSERT_NE(confetti, nullptr) << "the confetti comes on";
  // The badge pops once the screen is in, and settles back.
  engine::Transform* badge = Screen(3)->transform()->Find("Panel/Badge");
  ASSERT_NE(badge, nullptr);
  float swell = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    swell = std::max(swell, badge->localScale().x);
  }
  EXPECT_GT(swell, 1.15f);
  EXPECT_NEAR(badge->localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(Shown(), 3);
  // The rank, then what the race paid: coins for the places gained on the
  // way (as many as the run gave) and the winner's crown.
  const std::string completed = Texts(3);
  EXPECT_EQ(completed.rfind("Level 07 Completed! | 1st | +", 0), 0u) << completed;
  EXPECT_NE(completed.find(" | +1 | Tap to continue"), std::string::npos) << completed;
  EXPECT_FALSE(Screen(1)->activeSelf());

  Tap();
  Frames(2);
  EXPECT_FALSE(Game::Instance()->IsLevelCompleted()) << "the scene was reloaded for the next play";
  Frames(20);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Texts(0), Cover(1, "Level 08"));
  EXPECT_EQ(engine::GameObject::Find("Confetti"), nullptr)
      << "the reload switches the confetti off";
}

TEST_F(RaceScreensTest, AGameOverOffersARetryOfTheSameLevel) {
  Load(2);
  Tap();
  Frames(5);
  Stepdash::Character* player = MainCharacter();
  ASSERT_NE(player, nullptr);
  player->Kill();
  Frames(20);
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(Texts(2), "! | Game Over | Level 02 | Tap to retry");
  Tap();
  Frames(20);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Texts(0), Cover(0, "Level 02"));
}

}  // namespace
}  // namespace game_flow_test
