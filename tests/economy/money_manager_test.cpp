/*
 * Checks how wallet balances are given, spent, stored and announced, with a key-value store file
 * on disk behind the manager. The fixture opens the store before any manager exists; a test then
 * builds a manager, acts on it, and reads back either the manager's balance or the raw store key.
 * Restarting resets the engine but reopens the same file, so a balance seen afterwards can only
 * have come from the store. The last tests attach a text counter and a feedback player and check
 * which wallet changes each reacts to.
 */
#include "economy/money_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "economy/money_counter.h"
#include "economy/play_feedback_on_add_money.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "packages/feedback/feedback_sequence.h"
#include "support/engine_fixture.h"

namespace {

using engine::KeyValueStore;
using VodUduzi::MoneyManager;

// A store file of its own per test; "restarting" closes the store and the
// scene, then opens both again.
class MoneyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    path_ = ::testing::TempDir() + "money_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite3";
    // A run that was cut short can leave its file behind with wallets already marked as
    // initialized, and the starting amounts would then not be given. The result is ignored because
    // normally there is no file to remove.
    std::remove(path_.c_str());
    // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
    ASSERT_TRUE(KeyValueStore::Open(path_));
  }
  void TearDown() override {
    // The base goes first so that whatever the engine tears down still finds the store open; the
    // file is removed only once the store has closed it.
    EngineTest::TearDown();
    KeyValueStore::Close();
    std::remove(path_.c_str());
  }

  // The object is inactive while the component is added, so the starting list is in place before
  // SetActive(true) wakes the manager. The starting amounts can be read as soon as this returns.
  static MoneyManager* MakeManager(std::vector<MoneyManager::StartMoneyValue> start) {
    engine::GameObject* object = engine::GameObject::Create("MoneyManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<MoneyManager>();
    manager->startMoneyValues = std::move(start);
    object->SetActive(true);
    return manager;
  }

  // The engine reset ends the old scene, so a manager pointer from before the call must be
  // replaced by the returned one. The new starting list may differ from the first, which stands
  // for an updated game.
  MoneyManager* Restart(std::vector<MoneyManager::StartMoneyValue> start) {
    testing_support::ResetEngine();
    KeyValueStore::Close();
    EXPECT_TRUE(KeyValueStore::Open(path_));
    return MakeManager(std::move(start));
  }

  std::string path_;
};

TEST_F(MoneyTest, KeysAreNamedAfterTheWallet) {
  EXPECT_EQ(MoneyManager::GetMoneySaveKey("Gem"), "MoneyManager_Money_Gem");
  EXPECT_EQ(MoneyManager::GetMoneySaveKey(""), "MoneyManager_Money");
  EXPECT_EQ(MoneyManager::GetMoneyInitializedSaveKey("Crown"),
            "MoneyManager_Money_Initialized_Crown");
  EXPECT_EQ(MoneyManager::GetMoneyInitializedSaveKey(""), "MoneyManager_Money_Initialized");
}

// Coins go 50 - 20 = 30 and gems 0 + 3 = 3. After the restart the coin wallet is marked as
// initialized, so the new 500 is neither set nor added.
TEST_F(MoneyTest, StartingAmountIsGivenOnceAndWalletsPersistAcrossRestarts) {
  MoneyManager* money = MakeManager({{"Coin", 50}, {"Gem", 0}});
  EXPECT_EQ(money->GetMoney("Coin"), 50);
  EXPECT_EQ(KeyValueStore::GetInt("MoneyManager_Money_Initialized_Coin"), 1);
  EXPECT_TRUE(money->TryUseMoney("Coin", 20));
  money->AddMoney("Gem", 3);

  // A later version raising the starting value changes nothing either.
  money = Restart({{"Coin", 500}, {"Gem", 0}});
  EXPECT_EQ(money->GetMoney("Coin"), 30);
  EXPECT_EQ(money->GetMoney("Gem"), 3);
  EXPECT_EQ(KeyValueStore::GetInt("MoneyManager_Money_Coin"), 30);
}

// Crown is earned before any starting list names it. After the restart it holds 4, not 10 or 14,
// and is marked as initialized, so the 10 will not be given later either.
TEST_F(MoneyTest, AWalletThatJoinsTheStartListLaterKeepsWhatItHolds) {
  MoneyManager* money = MakeManager({{"Coin", 50}});
  money->AddMoney("Crown", 4);
  // An update adds "Crown" to the starting list: its earned crowns stay.
  money = Restart({{"Coin", 50}, {"Crown", 10}});
  EXPECT_EQ(money->GetMoney("Crown"), 4);
  EXPECT_EQ(KeyValueStore::GetInt("MoneyManager_Money_Initialized_Crown"), 1);
}

// The debug amount stands in place of the normal one: 9999, not 9999 + 50. The fields are set by
// hand here, but still while the object is inactive.
TEST_F(MoneyTest, DebugStartListReplacesTheShippedOne) {
  engine::GameObject* object = engine::GameObject::Create("MoneyManager");
  object->SetActive(false);
  auto* money = object->AddComponent<MoneyManager>();
  money->startMoneyValues = {{"Coin", 50}};
  money->debug_useDebugStartMoneyValues = true;
  money->debug_startMoneyValues = {{"Coin", 9999}};
  object->SetActive(true);
  EXPECT_EQ(money->GetMoney("Coin"), 9999);
}

TEST_F(MoneyTest, SpendingTakesAllOrNothing) {
  struct Case {
    int have;
    int ask;
    bool useAll;
    bool spent;
    int used;
    int left;
  };
  // With 7 gems, asking 10 takes nothing unless useAll is set, and then takes the 7 there are. An
  // empty wallet refuses even with useAll, and asks of 0 and -3 do not count as spending and leave
  // the 7 alone.
  const Case cases[] = {
      {7, 10, false, false, 0, 7}, {7, 10, true, true, 7, 0}, {0, 10, false, false, 0, 0},
      {0, 10, true, false, 0, 0},  {7, 5, false, true, 5, 2}, {7, 0, true, false, 0, 7},
      {7, -3, true, false, -3, 7},
  };
  MoneyManager* money = MakeManager({});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.have << " gems, ask " << c.ask << (c.useAll ? " (all)" : ""));
    money->SetMoney("Gem", c.have);
    // No row expects 12345, so a refusal that left the output argument unwritten would be noticed.
    int used = 12345;
    EXPECT_EQ(money->TryUseMoney("Gem", c.ask, c.useAll, used), c.spent);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(money->GetMoney("Gem"), c.left);
    // SetMoney ran just before, so a refused spend must leave that Set as the last operation; only
    // a successful one records Use.
    EXPECT_EQ(money->LastMoneyOperation().type, c.spent ? MoneyManager::MoneyOperationType::Use
                                                        : MoneyManager::MoneyOperationType::Set);
  }
}

// INT_MAX - 1 + 5 does not fit an int, so the balance stops at INT_MAX; the negative case stops at
// INT_MIN in the same way.
TEST_F(MoneyTest, SumsStopAtTheIntegerLimits) {
  MoneyManager* money = MakeManager({});
  money->SetMoney("Gem", INT_MAX - 1);
  money->AddMoney("Gem", 5);
  EXPECT_EQ(money->GetMoney("Gem"), INT_MAX);
  money->SetMoney("Coin", INT_MIN + 1);
  money->AddMoney("Coin", -5);
  EXPECT_EQ(money->GetMoney("Coin"), INT_MIN);
}

// The change listener already reads the new balance of 1. By the time of the add event the last
// operation is recorded too: "Crown11" is the name, the operation type as an integer, and the
// value.
TEST_F(MoneyTest, AGainIsAChangeFirstThenAnAddWithTheNewAmount) {
  MoneyManager* money = MakeManager({});
  std::vector<std::string> seen;
  engine::Subscription change(MoneyManager::onMoneyChange, [&](const std::string& name) {
    seen.push_back("change " + name + " " + std::to_string(money->GetMoney(name)));
  });
  engine::Subscription add(MoneyManager::onMoneyAdd, [&](const std::string& name, int value) {
    const auto& last = money->LastMoneyOperation();
    seen.push_back("add " + name + " " + std::to_string(value) + " " +
                   std::to_string(money->GetMoney(name)) + " " + last.name +
                   std::to_string(static_cast<int>(last.type)) + std::to_string(last.value));
  });
  money->AddMoney("Crown", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"change Crown 1", "add Crown 1 1 Crown11"}));
}

TEST_F(MoneyTest, ACounterShowsItsWalletAndIgnoresOthers) {
  MoneyManager* money = MakeManager({{"Coin", 5}});
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  VodUduzi::MoneyCounter* counter = VodUduzi::AddMoneyCounter(canvas->transform(), "Coin");
  ASSERT_NE(counter, nullptr);
  engine::ui::Text* text = counter->textComponent.Get();
  ASSERT_NE(text, nullptr);
  // No change has been announced since the counter was made, so it must fill in its text by itself
  // at the start.
  EXPECT_EQ(text->text, "5");
  money->AddMoney("Coin", 20);
  EXPECT_EQ(text->text, "25");
  // Written behind the manager's back: only a change of "Coin" refreshes.
  KeyValueStore::SetInt("MoneyManager_Money_Coin", 99);
  money->AddMoney("Gem", 1);
  // Had the Gem change refreshed this counter, it would have read the 99 from the store.
  EXPECT_EQ(text->text, "25");
}

TEST_F(MoneyTest, FeedbackPlaysForWalletsChosenByTheExcludeFlag) {
  MoneyManager* money = MakeManager({});
  struct Case {
    bool exclude;
    const char* wallet;
    bool plays;
  };
  // The list holds only "Gem". Feedback plays when being listed and the exclude flag differ: Coin
  // is not listed, so it plays with exclude set and stays silent without it.
  const Case cases[] = {
      {true, "Gem", false}, {true, "Coin", true}, {false, "Gem", true}, {false, "Coin", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.wallet << (c.exclude ? " excluded list" : " included list"));
    engine::GameObject* object = engine::GameObject::Create("Feedback");
    auto* sequence = object->AddComponent<packages::feedback::FeedbackSequence>();
    int played = 0;
    sequence->AddStep<packages::feedback::CallStep>([&played] { ++played; });
    auto* feedback = object->AddComponent<VodUduzi::PlayFeedbackOnAddMoney>();
    feedback->feedbacks = sequence;
    feedback->moneyNames = {"Gem"};
    feedback->exclude = c.exclude;
    money->AddMoney(c.wallet, 1);
    EXPECT_EQ(played, c.plays ? 1 : 0);
    // Feedback left over from one row would also react to the next row's AddMoney, and its step
    // holds a reference to a counter that has gone out of scope.
    engine::DestroyImmediate(feedback->gameObject());
  }
}

}  // namespace
