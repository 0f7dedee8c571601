/*
 * Checks how ranks turn into coins and crowns. The first tests use bare racers and feed them ranks
 * by hand, so each payout can be compared with a known number. The last one runs the real race
 * command and requires its report, its trace and its stored wallet to agree. Wallets may already
 * hold something in the in-process tests, so those compare differences, not balances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/characters_fixture.h"
#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game_flow/game.h"
#include "presentation/activator.h"
#include "standings/gain_money_when_placement_improve.h"
#include "standings/level_completed_crown_activator.h"
#include "standings/placement.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/race_earnings.h"
#include "standings/win_crown_if_first_on_level_completed.h"
#include "support/binary_fixture.h"

namespace standings_test {
namespace {

using characters_test::RacersTest;
using Stepdash::Placement;
using Stepdash::Player;
using VodUduzi::MoneyManager;

/// A phase machine, the wallets and bare racers: a Player with its rank.
class RewardsTest : public RacersTest {
 protected:
  // Also called from inside a test after an engine reset, so it must refresh all three pointers.
  void SetUp() override {
    RacersTest::SetUp();
    game = MakeGame();
    money = engine::GameObject::Create("MoneyManager")->AddComponent<MoneyManager>();
    players = engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
  }

  Player* MakeRankedPlayer() {
    engine::GameObject* root = engine::GameObject::Create("Racer");
    // The object stays inactive until Player and Placement point at each other, so neither becomes
    // active with a missing link.
    root->SetActive(false);
    auto* player = root->AddComponent<Player>();
    auto* placement = root->AddComponent<Placement>();
    placement->player = player;
    player->placement = placement;
    root->SetActive(true);
    return player;
  }

  GameFramework::Game* game = nullptr;
  MoneyManager* money = nullptr;
  Stepdash::PlayerManager* players = nullptr;
};

TEST_F(RewardsTest, EachSettledGainPaysTheRanksGainedAndLossesPayNothing) {
  Player* racer = MakeRankedPlayer();
  engine::GameObject* holder = engine::GameObject::Create("Coins");
  holder->SetActive(false);
  holder->AddComponent<Stepdash::GainMoneyWhenPlacementImprove>()->player = racer;
  holder->SetActive(true);

  struct Settle {
    // The wallet column is the running total since the start of the test, not the payout of one
    // step.
    int now, before, wallet;
  };
  const int start = money->GetMoney("Coin");
  // The store these racers use is shared with other runs: compare with what it held.
  const int gems = money->GetMoney("Gem");
  // From 8 to 5 in steps, back to 7, then up to 5 again.
  const Settle steps[] = {{8, 8, 0}, {7, 8, 1}, {5, 7, 3}, {5, 5, 3},
                          {6, 5, 3}, {7, 6, 3}, {5, 7, 5}, {1, 5, 9}};
  // Gains add up and losses take nothing back: 8 to 7 pays 1, 7 to 5 pays 2 for a total of 3, and
  // the falls to 6 and 7 leave it there. Climbing from 7 to 5 again pays 2 once more, and 5 to 1
  // pays 4, which makes 9.
  for (const Settle& s : steps) {
    racer->placement.Get()->NotifyReachSecurePlacement(s.now, s.before);
    EXPECT_EQ(money->GetMoney("Coin") - start, s.wallet)
        << "settled " << s.before << " -> " << s.now;
  }
  EXPECT_EQ(money->GetMoney("Gem"), gems);
}

TEST_F(RewardsTest, OnlyAFirstPlaceWinsACrownAndShowsIt) {
  struct Case {
    int rank;
    bool withPlayerManager;
    int crowns;
    int shown;
  };
  // The last case has a first-placed racer but no PlayerManager to name it as the main player, so
  // no crown is won.
  const Case cases[] = {{1, true, 1, 1}, {2, true, 0, 0}, {1, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) +
                 (c.withPlayerManager ? "" : " without a PlayerManager"));
    // Each case gets a fresh engine. The reset leaves the fixture's pointers stale, so SetUp has
    // to follow before any of them is used.
    engine::Engine::Reset();
    SetUp();
    Player* main = MakeRankedPlayer();
    players->SetMainPlayer(main);
    // From here on the players pointer is dead, and it stays unused until the next SetUp.
    if (!c.withPlayerManager) engine::DestroyImmediate(players->gameObject());
    engine::GameObject::Create("Crown")->AddComponent<Stepdash::WinCrownIfFirstOnLevelCompleted>();
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    // The screen stays inactive until the level is completed, so its crown activator wakes up when
    // the result is known.
    screen->SetActive(false);
    auto* activator = screen->AddComponent<Stepdash::Activator>();
    // Group 0 is left empty and group 1 holds the crown image, so a selected index of 1 means the
    // crown is shown.
    activator->activationGroups.resize(2);
    activator->activationGroups[1].objects.push_back(
        engine::GameObject::Create("CrownImage", screen->transform()));
    screen->AddComponent<Stepdash::LevelCompletedCrownActivator>()->activator = activator;
    auto* earnings = engine::GameObject::Create("Earnings")->AddComponent<Stepdash::RaceEarnings>();
    earnings->crownsText =
        engine::GameObject::Create("CrownsText")->AddComponent<engine::ui::Text>();

    const int before = money->GetMoney("Crown");
    game->CallFirstLoadGame();
    game->GameStart();
    // The rank must be in place before LevelCompleted, which is when the crown is decided.
    main->placement.Get()->SetValue(c.rank);
    game->LevelCompleted();
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(money->GetMoney("Crown") - before, c.crowns);
    EXPECT_EQ(activator->SelectedIndex(), c.shown);
    EXPECT_EQ(earnings->crownsText.Get()->text, c.crowns ? "+1" : "+0");
  }
}

/// The real race, with its report, trace and store.
using RewardsCommandTest = testing_support::StepdashBinaryTest;

TEST_F(RewardsCommandTest, TheReportsEarningsMatchTheTraceAndTheStore) {
  ASSERT_EQ(RunStepdash("race --headless --autopilot --level 12 --seed 3 --trace " + dir +
                        "/trace.jsonl"),
            0)
      << Read("err.txt");
  // The report is parsed before the later commands run, because they write their own output to the
  // same out.txt.
  const nlohmann::json report = nlohmann::json::parse(Read("out.txt"));
  int traceCoins = 0, traceCrowns = 0, paidBySettling = 0;
  for (const nlohmann::json& line : JsonLines("trace.jsonl")) {
    if (line["event"] == "money" && line["wallet"] == "Coin")
      traceCoins += line["amount"].get<int>();
    if (line["event"] == "money" && line["wallet"] == "Crown")
      traceCrowns += line["amount"].get<int>();
    if (line["event"] == "settledRank" && line["racer"] == "Player") {
      // Counts places gained and treats a loss as zero: 7 to 5 adds 2, 5 to 7 adds nothing. The
      // sum must equal the traced coins, so coins from any other source would fail the test.
      paidBySettling += std::max(0, line["old"].get<int>() - line["new"].get<int>());
    }
  }
  EXPECT_GT(traceCoins, 0) << "the autopilot overtakes on level 12";
  EXPECT_EQ(report["coinsEarned"], traceCoins);
  EXPECT_EQ(paidBySettling, traceCoins);
  EXPECT_EQ(report["crownsEarned"], traceCrowns);
  const nlohmann::json& player = report["racers"][0];
  ASSERT_EQ(player["isMainPlayer"], true);
  // A crown needs both first place and a completed level; a leader whose race ends otherwise gets
  // none.
  EXPECT_EQ(traceCrowns, player["rank"] == 1 && report["result"] == "LevelCompleted" ? 1 : 0);
  for (const nlohmann::json& racer : report["racers"]) {
    EXPECT_FALSE(racer["displayName"].get<std::string>().empty()) << racer.dump();
  }

  ASSERT_EQ(RunStepdash("prefs get MoneyManager_Money_Coin"), 0) << Read("err.txt");
  // The balance is compared directly, without a starting amount, so this run's store must have
  // begun with no coins.
  EXPECT_EQ(std::stoi(Read("out.txt")), traceCoins)
      << "the wallet holds exactly what the report says";
  ASSERT_EQ(RunStepdash("prefs get PlayerUsername"), 0);
  EXPECT_NE(Read("out.txt").find(player["displayName"].get<std::string>()), std::string::npos);
}

}  // namespace
}  // namespace standings_test
