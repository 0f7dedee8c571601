/*
 * Checks how racers are ranked by their progress up the stairs, how finishers hold on to their
 * ranks, and how a rank becomes ordinal text. A test writes progress into a racer's sensor, runs
 * frames in which the placements enlist with the manager and get ranked, then reads the rank back
 * from the placement, its label or the manager. The fixture builds the game, the course and the
 * manager before a racer is made, because writing progress looks up real steps of the course. New
 * progress needs another frame before the ranks show it, whereas a finish notice counts at once.
 */
#include "standings/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/characters_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "standings/placement_level_completed_text.h"
#include "standings/placement_manager.h"

namespace standings_test {
namespace {

using characters_test::BuildTestRacer;
using characters_test::RacersTest;
using characters_test::TestRacer;
using Stepdash::Placement;
using Stepdash::PlacementManager;

// Copies share the same scene objects, because the pointers only refer to them. Once a racer is
// destroyed its entry must leave the test's list, or Ranks would read through stale pointers.
struct RankedRacer {
  TestRacer racer;
  Placement* placement = nullptr;
  engine::ui::Text* label = nullptr;
};

/// A phase machine, the ranking and a staircase; racers carry a placement
/// and float high above the course, so their sensors keep the progress the
/// test writes.
class PlacementTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    MakeGame();
    // The spawner has to exist before the first MakeRankedRacer, which reaches GetStep through
    // SetProgress.
    spawner = MakeCourse({{20, 0}});
    manager = engine::GameObject::Create("PlacementManager")->AddComponent<PlacementManager>();
  }

  RankedRacer MakeRankedRacer(float progress) {
    engine::GameObject* root = engine::GameObject::Create("Racer");
    // Kept inactive while it is wired, so that the racer goes live only when player, placement and
    // label already refer to each other.
    root->SetActive(false);
    RankedRacer r;
    r.racer = BuildTestRacer(*root);
    r.placement = root->AddComponent<Placement>();
    r.placement->player = r.racer.player;
    r.racer.player->placement = r.placement;
    r.label =
        engine::GameObject::Create("Label", root->transform())->AddComponent<engine::ui::Text>();
    r.placement->textComponent = r.label;
    root->SetActive(true);
    r.racer.PlaceAt({0, 100, 0});
    SetProgress(r, progress);
    return r;
  }

  // Splits progress into a whole step and the fraction walked beyond it: 7.75 becomes step 7 and
  // 0.75. The cast cuts towards zero, so progress must not be negative and its whole part must be
  // a step the course has.
  void SetProgress(const RankedRacer& r, float progress) const {
    const int index = static_cast<int>(progress);
    r.racer.sensor->lastWalkedStep = spawner->GetStep(index);
    r.racer.sensor->lastPathSegmentPercent = progress - static_cast<float>(index);
  }

  /// Every live placement's rank, sorted.
  std::vector<int> Ranks(const std::vector<RankedRacer>& racers) const {
    // Sorting drops who holds which rank, so a caller can compare with 1 to N: a shared rank shows
    // as a repeated number, a skipped one as a gap.
    std::vector<int> out;
    for (const RankedRacer& r : racers) out.push_back(r.placement->Value());
    std::sort(out.begin(), out.end());
    return out;
  }

  Stepdash::StepSpawner* spawner = nullptr;
  PlacementManager* manager = nullptr;
};

TEST_F(PlacementTest, RanksByProgressWithinTheSamePhysicsStep) {
  const RankedRacer a = MakeRankedRacer(4.25f);
  const RankedRacer b = MakeRankedRacer(7.5f);
  // Shares step 7 with the racer before it, so only the fraction, 0.75 against 0.5, can separate
  // the two.
  const RankedRacer c = MakeRankedRacer(7.75f);
  ASSERT_EQ(a.placement->Value(), 0) << "unranked until the first ranking";

  // One frame holds one physics step: the placements enlist and are ranked
  // in it, so nobody is left at 0.
  Frames(1);
  EXPECT_EQ(a.placement->Value(), 3);
  EXPECT_EQ(b.placement->Value(), 2);
  EXPECT_EQ(c.placement->Value(), 1);
  EXPECT_EQ(a.label->text, "3rd");
  EXPECT_EQ(c.label->text, "1st");
  EXPECT_EQ(manager->TotalPlacementCount(), 3);
  EXPECT_EQ(manager->GetPlacement(1), c.placement);
  EXPECT_EQ(manager->GetPlacement(3), a.placement);

  // The last one overtakes both.
  SetProgress(a, 9.1f);
  Frames(1);
  EXPECT_EQ(a.placement->Value(), 1);
  EXPECT_EQ(b.placement->Value(), 3);
  EXPECT_EQ(c.placement->Value(), 2);
}

TEST_F(PlacementTest, FinishersKeepTheirRanksInFinishingOrder) {
  std::vector<RankedRacer> racers{MakeRankedRacer(4.25f), MakeRankedRacer(7.5f),
                                  MakeRankedRacer(7.75f), MakeRankedRacer(2.0f)};
  Frames(1);

  // The last racer finishes first, then the leader of the course.
  racers[3].racer.character->NotifyReachLevelEnd();
  // No frame has run since the notice, so these checks see its immediate effect: the finisher
  // moves from rank 4 to 1 and the others already make room for it.
  EXPECT_EQ(racers[3].placement->Value(), 1);
  EXPECT_EQ(manager->TotalPlacementCount(), 4)
      << "a finisher is not counted twice before the next ranking";
  EXPECT_EQ(manager->GetPlacement(1), racers[3].placement);
  EXPECT_EQ(Ranks(racers), (std::vector<int>{1, 2, 3, 4}))
      << "nobody shares a rank with the finisher";
  Frames(1);
  // Rank 1 is taken, so those still racing fill the ranks from 2 on in order of progress: 7.75,
  // 7.5, 4.25.
  EXPECT_EQ(racers[2].placement->Value(), 2);
  EXPECT_EQ(racers[1].placement->Value(), 3);
  EXPECT_EQ(racers[0].placement->Value(), 4);

  racers[2].racer.character->NotifyReachLevelEnd();
  // A finisher that still gets enlisted (by hand here) is never re-ranked,
  // and a second finish notice changes nothing.
  manager->UpdatePlacementThisFrame(racers[2].placement);
  manager->NotifyPlacementFinish(racers[2].placement);
  // 15.0 passes the 7.5 of the other unfinished racer, yet earns only rank 3, the first one the
  // two finishers leave open.
  SetProgress(racers[0], 15.0f);
  Frames(3);
  EXPECT_EQ(racers[3].placement->Value(), 1);
  EXPECT_EQ(racers[2].placement->Value(), 2);
  EXPECT_EQ(racers[0].placement->Value(), 3);
  EXPECT_EQ(racers[1].placement->Value(), 4);
  EXPECT_EQ(manager->playerFinishedCount, 2);
  EXPECT_EQ(Ranks(racers), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(PlacementTest, RanksStayExactlyOneToNWhenRacersComeAndGo) {
  std::vector<RankedRacer> racers;
  for (int i = 0; i < 6; ++i)
    racers.push_back(MakeRankedRacer(1.0f + 2.0f * static_cast<float>(i)));
  Frames(1);
  EXPECT_EQ(Ranks(racers), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // Two racers level on progress still get two ranks.
  SetProgress(racers[1], 9.0f);
  // Which of the two level racers comes first is left open; only the set of ranks is checked.
  SetProgress(racers[4], 9.0f);
  Frames(1);
  EXPECT_EQ(Ranks(racers), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // One goes (a replaced player), one comes (its replacement).
  engine::Destroy(racers[2].racer.player->gameObject());
  // Dropped along with the destroyed object, so that Ranks and the racer count cover just those
  // still in the race.
  racers.erase(racers.begin() + 2);
  racers.push_back(MakeRankedRacer(3.5f));
  Frames(1);
  EXPECT_EQ(Ranks(racers), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(manager->TotalPlacementCount(), 6);
}

// Ranks count from 1. Anything lower yields the leader, and a rank beyond the number of racers
// yields null, here 3 with two racers.
TEST_F(PlacementTest, GetPlacementAtTheEdges) {
  EXPECT_EQ(manager->GetPlacement(1), nullptr) << "nobody ranked";
  const RankedRacer a = MakeRankedRacer(1.0f);
  const RankedRacer b = MakeRankedRacer(5.0f);
  Frames(1);
  EXPECT_EQ(manager->GetPlacement(0), b.placement);
  EXPECT_EQ(manager->GetPlacement(-4), b.placement);
  EXPECT_EQ(manager->GetPlacement(2), a.placement);
  EXPECT_EQ(manager->GetPlacement(3), nullptr);
}

TEST_F(PlacementTest, AnEqualValueRaisesNothingAndLeavesTheLabel) {
  const RankedRacer a = MakeRankedRacer(1.0f);
  std::vector<int> previous;
  // The event passes the value being replaced, so going from 0 to 4 records 0. The second
  // SetValue(4) must neither add an entry nor write "4th" over the text set by hand.
  a.placement->onPlacementValueChange.Subscribe([&](int p) { previous.push_back(p); });
  a.placement->SetValue(4);
  a.label->text = "mine";
  a.placement->SetValue(4);
  EXPECT_EQ(previous, std::vector<int>{0});
  EXPECT_EQ(a.label->text, "mine");
}

TEST_F(PlacementTest, TheLevelCompletedTextShowsTheMainPlayersRank) {
  engine::GameObject* screen = engine::GameObject::Create("LevelCompleted");
  screen->SetActive(false);
  auto* shown = screen->AddComponent<Stepdash::PlacementLevelCompletedText>();
  shown->text = screen->AddComponent<engine::ui::Text>();
  {
    engine::ScopedLogCapture log;
    screen->SetActive(true);
    EXPECT_TRUE(log.Contains("PlacementLevelCompletedText : OnEnable"));
    // Hidden again because the rank is read when the screen is shown; each later check needs a
    // fresh activation.
    screen->SetActive(false);
  }
  auto* players =
      engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
  const RankedRacer a = MakeRankedRacer(3.0f);
  const RankedRacer b = MakeRankedRacer(5.0f);
  players->SetMainPlayer(a.racer.player);
  // The main player's 3.0 lies behind the other racer's 5.0, which gives "2nd". Moving to 9.0
  // later turns it into "1st".
  Frames(1);
  screen->SetActive(true);
  EXPECT_EQ(shown->text->text, "2nd");
  screen->SetActive(false);
  SetProgress(a, 9.0f);
  Frames(1);
  screen->SetActive(true);
  EXPECT_EQ(shown->text->text, "1st") << "read afresh at each showing";
  EXPECT_EQ(b.placement->Value(), 2);
}

// The last digit picks the suffix, except that 11, 12 and 13 take "th", also after a hundred: 21
// gives "21st" but 111 gives "111th". A negative rank goes by its magnitude, so -1 gives "-1st".
TEST(PlacementDisplayTest, EnglishOrdinals) {
  const std::vector<std::pair<int, std::string>> cases{
      {0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {11, "11th"},
      {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"}, {23, "23rd"}, {24, "24th"},
      {101, "101st"}, {111, "111th"}, {112, "112th"}, {-1, "-1st"}};
  for (const auto& [rank, text] : cases)
    EXPECT_EQ(PlacementManager::GetPlacementDisplay(rank), text) << rank;
}

}  // namespace
}  // namespace standings_test
