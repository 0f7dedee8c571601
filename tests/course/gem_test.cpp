/*
 * Checks who may pick up a gem and what the pick-up credits. The fixture opens a key-value store
 * in a temporary file, then creates the managers, one main player and one opponent. Tests put a
 * body on a gem and step the engine, or call the gem's trigger handler directly. They then read
 * the balance back from the store and see whether the gem still exists.
 */
#include "course/gem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_model.h"
#include "characters/character_move_collider.h"
#include "course/course_fixture.h"
#include "course/gem_manager.h"
#include "course/gem_pick_up_trigger.h"
#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/key_value_store.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace course_test {
namespace {

using engine::Vector3;
using VodUduzi::MoneyManager;

// Gems on the course, a wallet in a store of its own, and racers reduced to
// a body whose collider says which character it is.
class GemTest : public CourseTest {
 protected:
  // Plain pointers into one racer's objects: the player sits on the root, the body and collider on
  // its hips child.
  struct Racer {
    Stepdash::Player* player = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Collider* collider = nullptr;
  };

  void SetUp() override {
    CourseTest::SetUp();
    // The test's name is part of the path, so tests do not share a wallet. Removing a leftover
    // file first makes the balance start from nothing.
    path_ = ::testing::TempDir() + "gems_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite3";
    std::remove(path_.c_str());
    // A failure here ends SetUp and skips the test body, so the pointers still null below are not
    // used by a test.
    ASSERT_TRUE(engine::KeyValueStore::Open(path_));
    money = engine::GameObject::Create("MoneyManager")->AddComponent<MoneyManager>();
    engine::GameObject::Create("GemManager")->AddComponent<Stepdash::GemManager>();
    players = engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
    human = MakeRacer({0, 0, -5});
    opponent = MakeRacer({3, 0, -5});
    players->SetMainPlayer(human.player);
  }
  void TearDown() override {
    // The engine is torn down while the store is still open, and the file is removed only once the
    // store is closed.
    CourseTest::TearDown();
    engine::KeyValueStore::Close();
    std::remove(path_.c_str());
  }

  // Links the collider to its player step by step: move collider, model, character, player.
  // Without gravity the hips stay at the height they are given.
  static Racer MakeRacer(const Vector3& position) {
    Racer r;
    engine::GameObject* root = engine::GameObject::Create("Racer");
    r.player = root->AddComponent<Stepdash::Player>();
    auto* character = root->AddComponent<Stepdash::Character>();
    r.player->character = character;
    character->player = r.player;
    auto* model = root->AddComponent<Stepdash::CharacterModel>();
    model->character = character;
    engine::GameObject* hips = engine::GameObject::Create("Hips", root->transform());
    hips->transform()->SetPosition(position);
    r.body = hips->AddComponent<engine::Rigidbody>();
    r.body->SetUseGravity(false);
    r.collider = hips->AddComponent<engine::SphereCollider>();
    hips->AddComponent<Stepdash::Character_MoveCollider>()->characterModel = model;
    return r;
  }

  static Stepdash::Gem* MakeGem(const Vector3& position) {
    engine::GameObject* object = engine::GameObject::Create("Gem");
    object->transform()->SetPosition(position);
    auto* gem = object->AddComponent<Stepdash::Gem>();
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.3f;
    object->AddComponent<Stepdash::Gem_PickUpTrigger>()->gem = gem;
    return gem;
  }

  // Reads the store rather than the manager, so a credit counts only once written. A missing key
  // also reads as 0.
  int Gems() const { return engine::KeyValueStore::GetInt("MoneyManager_Money_Gem"); }

  std::string path_;
  MoneyManager* money = nullptr;
  Stepdash::PlayerManager* players = nullptr;
  Racer human;
  Racer opponent;
};

TEST_F(GemTest, ThePlayerTakesAGemForExactlyOneGemHoweverManyStepsItOverlaps) {
  // The Ref reads as null once the gem is destroyed, so it can be checked after the frame.
  const engine::Ref<Stepdash::Gem> gem = MakeGem({0, 0, 2});
  human.body->SetPosition({0, 0, 2});
  // One long frame runs several physics steps before the gem's object goes.
  engine::Engine::Frame(0.1f);
  EXPECT_EQ(Gems(), 1);
  EXPECT_EQ(gem.Get(), nullptr);
  Frames(5);
  EXPECT_EQ(Gems(), 1);
}

// No frame runs between the three calls, so all reach the same gem; the opponent's late entry must
// not change the credit.
TEST_F(GemTest, RepeatedEntriesBeforeTheGemIsGoneCreditOnce) {
  Stepdash::Gem* gem = MakeGem({0, 0, 2});
  auto* trigger = gem->GetComponent<Stepdash::Gem_PickUpTrigger>();
  trigger->OnTriggerEnter(human.collider);
  trigger->OnTriggerEnter(human.collider);
  trigger->OnTriggerEnter(opponent.collider);
  EXPECT_EQ(Gems(), 1);
  EXPECT_EQ(money->LastMoneyOperation().name, "Gem");
}

TEST_F(GemTest, AnOpponentTakesTheGemAndEarnsNothing) {
  const engine::Ref<Stepdash::Gem> gem = MakeGem({3, 0, 2});
  opponent.body->SetPosition({3, 0, 2});
  Frames(2);
  EXPECT_EQ(gem.Get(), nullptr);
  EXPECT_EQ(Gems(), 0);
  // Tells a wallet never written to from one holding a written 0.
  EXPECT_FALSE(engine::KeyValueStore::HasKey("MoneyManager_Money_Gem"));
}

TEST_F(GemTest, AnythingButACharacterLeavesTheGemAlone) {
  // Three units from the nearest racer's x, so only the crate overlaps the gem. Its collider has
  // no Character_MoveCollider to lead to a character.
  const engine::Ref<Stepdash::Gem> gem = MakeGem({-3, 0, 2});
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->transform()->SetPosition({-3, 0, 2});
  crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  crate->AddComponent<engine::BoxCollider>();
  Frames(3);
  EXPECT_NE(gem.Get(), nullptr);
  EXPECT_EQ(Gems(), 0);
}

}  // namespace
}  // namespace course_test
