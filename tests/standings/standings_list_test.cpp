/*
 * Tests the standings list, from the arithmetic that places and fades a row up to live rows that
 * follow racers. The layout tests call GetItemLocalOffset on a bare list. The others build racers
 * whose progress is written straight into their ground sensors, let frames pass so that the real
 * ranking assigns places, and then call UpdateList to create the rows. Further frames let the rows
 * glide to their new places before positions and labels are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "characters/characters_fixture.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "presentation/activator.h"
#include "scenes/standings_setup.h"
#include "standings/placement.h"
#include "standings/placement_manager.h"
#include "standings/placement_ui_item.h"
#include "standings/placement_ui_item_runtime_update.h"
#include "standings/placement_ui_list.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/username.h"

namespace standings_test {
namespace {

using characters_test::BuildTestRacer;
using characters_test::RacersTest;
using characters_test::TestRacer;
using Stepdash::Placement;
using Stepdash::PlacementUIItem;
using Stepdash::PlacementUIList;

// One call of GetItemLocalOffset: the first three fields go in, the other three are expected back.
struct OffsetCase {
  int itemCount;
  float focus;
  float position;
  float clampedFocus;
  float alpha;
  // In pitches below the list's top.
  float pitchesDown;
};

TEST(PlacementUIListLayout, ScrollsToTheFocusAndFadesTheFarRows) {
  const OffsetCase cases[] = {
      {20, 12.5f, 12.5f, 12.5f, 1, 2},  // the focus is drawn at the pin, two rows down
      {20, 12.5f, 10.5f, 12.5f, 1, 0},  // the window's edge is opaque...
      {20, 12.5f, 14.5f, 12.5f, 1, 4},
      {20, 12.5f, 9.5f, 12.5f, 0, -1},  // ...one more row and it has faded
      {20, 12.5f, 15.5f, 12.5f, 0, 5},
      {20, 12.5f, 11.0f, 12.5f, 1, 0.5f},
      {20, 12.5f, 15.0f, 12.5f, 0.5f, 4.5f},
      {5, 10.0f, 1.0f, 3.0f, 1, 0},  // five rows never scroll
      {5, -4.0f, 5.0f, 3.0f, 1, 4},
      {21, 1.0f, 1.0f, 3.0f, 1, 0},  // 21 rows scroll between 3 and 19
      {21, 40.0f, 21.0f, 19.0f, 1, 4},
      {1, 7.0f, 1.0f, 1.0f, 1, 0},  // one row: no window to scroll
  };
  // With three or more rows the focus is clamped between 3 and the row count less 2, and a row is
  // drawn at position - focus + 2 pitches. For position 15 and focus 12.5 that is 4.5 pitches,
  // half a pitch past the window's last row at 4, so its alpha is 0.5. A single row is drawn at
  // the top instead.
  for (const OffsetCase& c : cases) {
    PlacementUIList list;
    list.itemCount = c.itemCount;
    list.focusPosition = c.focus;
    // Starts outside the range of 0 to 1, so a call that left it unwritten would be noticed.
    float alpha = -1;
    const engine::Vector3 offset = list.GetItemLocalOffset(c.position, alpha);
    const float pitch = list.spaceBetweenItem + list.itemHeight;
    SCOPED_TRACE("rows " + std::to_string(c.itemCount) + ", focus " + std::to_string(c.focus) +
                 ", position " + std::to_string(c.position));
    // The call writes the clamped focus back into the list, so it changes state besides returning
    // an offset.
    EXPECT_FLOAT_EQ(list.focusPosition, c.clampedFocus);
    EXPECT_NEAR(alpha, c.alpha, 1e-5f);
    EXPECT_NEAR(offset.y, -c.pitchesDown * pitch, 1e-3f);
    EXPECT_FLOAT_EQ(offset.x, 0);
  }
}

TEST(PlacementUIListLayout, NoFadeBandLeavesNoHalfRows) {
  PlacementUIList list;
  list.itemCount = 1;
  list.focusPositionFalloffRadius = 0;
  float alpha = -1;
  list.GetItemLocalOffset(1, alpha);
  EXPECT_EQ(alpha, 1) << "a lone row with no fade band is shown, not divided by zero";
}

// A racer with its placement and the settled rank changes it has reported, each stored as new rank
// first, old rank second.
struct ListRacer {
  TestRacer racer;
  Placement* placement = nullptr;
  std::vector<std::pair<int, int>> settled;
};

/// Racers ranked by the real ranking, each with a name, and the race's own
/// standings rows in a list.
class StandingsListTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    MakeGame();
    // The course must exist before any racer is added, because SetProgress takes its steps from
    // this spawner.
    spawner = MakeCourse({{30, 0}});
    engine::GameObject::Create("PlacementManager")->AddComponent<Stepdash::PlacementManager>();
    players = engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
    list = engine::GameObject::Create("List")->AddComponent<PlacementUIList>();
    list->itemTemplate = scenes::StandingsRowTemplate();
    // No rows are asked for yet; each test sets the count and calls UpdateList once its racers
    // have been ranked.
    list->itemCount = 0;
  }

  // Builds a racer on an inactive object, links its parts, and activates it when the links are
  // complete. The returned reference stays valid while more racers are added, since the vector
  // moves the owning pointers and not the racers.
  ListRacer& AddRacer(float progress, const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create("Racer " + name);
    root->SetActive(false);
    auto r = std::make_unique<ListRacer>();
    r->racer = BuildTestRacer(*root);
    r->placement = root->AddComponent<Placement>();
    r->placement->player = r->racer.player;
    r->racer.player->placement = r->placement;
    auto* username = root->AddComponent<Stepdash::Username>();
    username->player = r->racer.player;
    username->value = name;
    r->racer.player->username = username;
    root->SetActive(true);
    // All racers are put at the same point, so what sets them apart is the progress written to
    // their sensors.
    r->racer.PlaceAt({0, 100, 0});
    ListRacer* raw = r.get();
    // The callback keeps a raw pointer, which is good as long as the racers vector owns this
    // entry.
    r->placement->onSecurePlacementValueChange.Subscribe(
        [raw](int now, int before) { raw->settled.emplace_back(now, before); });
    racers.push_back(std::move(r));
    // Goes through raw because r was emptied by the move.
    SetProgress(*raw, progress);
    return *raw;
  }

  // Splits progress into a step index and the share of the way to the next: 18.5 becomes step 18
  // and 0.5. The index must be one the course has, and progress must not be negative.
  void SetProgress(const ListRacer& r, float progress) const {
    const int index = static_cast<int>(progress);
    r.racer.sensor->lastWalkedStep = spawner->GetStep(index);
    r.racer.sensor->lastPathSegmentPercent = progress - static_cast<float>(index);
  }

  // Matches by placement and not by label or slot, since a row can lag behind its racer's rank.
  // Empty slots are skipped, and null means that no row shows this racer.
  PlacementUIItem* RowOf(const ListRacer& r) const {
    for (const auto& slot : list->Items()) {
      if (slot.Get() && slot.Get()->GetPlacement() == r.placement) return slot.Get();
    }
    return nullptr;
  }

  float Pitch() const { return list->spaceBetweenItem + list->itemHeight; }

  Stepdash::StepSpawner* spawner = nullptr;
  Stepdash::PlayerManager* players = nullptr;
  PlacementUIList* list = nullptr;
  std::vector<std::unique_ptr<ListRacer>> racers;
};

TEST_F(StandingsListTest, RowsFollowTheirRacersAndTheHumanRowStaysAtThePin) {
  const char* names[] = {"Ada", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal"};
  // Progress runs from 20 down to 13, so the racers are ranked in the order they are added and
  // index 5 comes sixth.
  for (int i = 0; i < 8; ++i) AddRacer(20.0f - static_cast<float>(i), names[i]);
  ListRacer& human = *racers[5];  // rank 6
  players->SetMainPlayer(human.racer.player);
  // The ranking needs frames to run before its values and its total count can be used.
  Frames(2);
  ASSERT_EQ(human.placement->Value(), 6);
  list->itemCount = Stepdash::PlacementManager::Instance()->TotalPlacementCount();
  list->UpdateList();
  ASSERT_EQ(list->Items().size(), 8u);
  Frames(30);

  // The human gains three places; the rows slide and the list scrolls with it.
  SetProgress(human, 18.5f);
  // At 18.5 the human lies behind 20 and 19 and ahead of 18, which is third. The long wait lets
  // the rows finish sliding.
  Frames(60);
  ASSERT_EQ(human.placement->Value(), 3);
  const PlacementUIItem* humanRow = RowOf(human);
  ASSERT_NE(humanRow, nullptr);
  EXPECT_TRUE(humanRow->isMainPlayerPlacement);
  EXPECT_EQ(humanRow->textComponent.Get()->text, "3 - Flo");
  EXPECT_EQ(humanRow->mainPlayerMarkerActivator.Get()->SelectedIndex(), 1);
  EXPECT_NEAR(humanRow->position, 3, 1e-3f);
  // Rank 3 of eight is the lowest focus that still scrolls, so the row lies exactly two pitches
  // below the top.
  EXPECT_NEAR(humanRow->transform()->localPosition().y, -2 * Pitch(), 0.1f)
      << "the human row is drawn at the pin, whatever its rank";

  // Every row sits one pitch below the one ranked before it, leader on top of the draw order.
  std::vector<std::pair<int, float>> shown;
  for (const auto& r : racers) {
    const PlacementUIItem* row = RowOf(*r);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->isMainPlayerPlacement, r.get() == &human);
    if (r.get() != &human) {
      EXPECT_EQ(row->mainPlayerMarkerActivator.Get()->SelectedIndex(), 0);
    }
    shown.emplace_back(r->placement->Value(), row->transform()->localPosition().y);
    if (r->placement->Value() == 1) {
      // Eight rows have sibling indices 0 to 7, so the leader must come last.
      EXPECT_EQ(row->transform()->GetSiblingIndex(), 7);
    }
  }
  // Sorting by rank lets neighbours be compared. Heights fall as ranks grow, so each difference is
  // one positive pitch.
  std::sort(shown.begin(), shown.end());
  for (size_t i = 1; i < shown.size(); ++i)
    EXPECT_NEAR(shown[i - 1].second - shown[i].second, Pitch(), 0.1f);

  // Settled ranks add up to the places gained and end on the new rank.
  ASSERT_FALSE(human.settled.empty());
  int gained = 0;
  // The sum does not depend on how many times the rank settled: 6 to 3 at once gives 3, and so
  // does 6 to 5 followed by 5 to 3.
  for (const auto& [now, before] : human.settled) gained += before - now;
  EXPECT_EQ(gained, 3);
  EXPECT_EQ(human.settled.back().first, 3);
  EXPECT_EQ(racers[2]->settled.empty(), false) << "the racer pushed back settles too";
}

// A row's number is that of the place it last arrived at: two racers
// trading places every step keep their numbers in rows that hardly move,
// and a real overtake changes a number only once its row has glided there.
TEST_F(StandingsListTest, ARowsNumberChangesWhenTheRowArrivesNotWithEveryTradeOfPlaces) {
  for (int i = 0; i < 5; ++i)
    AddRacer(20.0f - 2 * static_cast<float>(i), std::string(1, static_cast<char>('A' + i)));
  ListRacer& c = *racers[2];
  ListRacer& d = *racers[3];
  Frames(2);
  list->itemCount = 5;
  list->UpdateList();
  Frames(10);
  const PlacementUIItem* rowC = RowOf(c);
  const PlacementUIItem* rowD = RowOf(d);
  ASSERT_TRUE(rowC && rowD);
  // Reads the leading digits of a label such as "3 - C"; stoi stops at the space and throws if the
  // label has no number in front.
  const auto number = [](const PlacementUIItem* row) {
    return std::stoi(row->textComponent.Get()->text);
  };
  ASSERT_EQ(number(rowC), 3);
  ASSERT_EQ(number(rowD), 4);

  // Neck and neck: the lead between them changes every step.
  for (int i = 0; i < 40; ++i) {
    // C jumps between 15.7 and 15.9 around D's fixed 15.8, so the two swap ranks on each pass,
    // while the others stay clear at 18 and above or at 12.
    SetProgress(c, i % 2 ? 15.9f : 15.7f);
    SetProgress(d, 15.8f);
    Frames(1);
    ASSERT_EQ(number(rowC), 3) << "step " << i;
    ASSERT_EQ(number(rowD), 4) << "step " << i;
  }

  // D pulls clear: both rows glide, each number follows its row's place.
  SetProgress(c, 15.5f);
  SetProgress(d, 16.5f);
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    for (const PlacementUIItem* row : {rowC, rowD}) {
      // A label that changed as soon as the ranks did would be a whole place away from its row,
      // which the limit of 0.75 rejects. The number may switch on the way, but only near the new
      // place.
      EXPECT_LE(std::abs(static_cast<float>(number(row)) - row->position), 0.75f)
          << "frame " << i << ": \"" << row->textComponent.Get()->text << "\" drawn at "
          << row->position;
    }
  }
  EXPECT_EQ(rowC->textComponent.Get()->text, "4 - C");
  EXPECT_EQ(rowD->textComponent.Get()->text, "3 - D");
}

TEST_F(StandingsListTest, TheHumanRowTakesOverTheRacerOfAContinue) {
  ListRacer& first = AddRacer(10, "Ada");
  ListRacer& human = AddRacer(5, "Bo");
  players->SetMainPlayer(human.racer.player);
  Frames(2);
  list->itemCount = 2;
  list->UpdateList();
  Frames(5);
  // The new racer starts ahead of Ada's 10, so it must take first place and push her to second.
  ListRacer& fresh = AddRacer(12, "Bo again");
  players->SetMainPlayer(fresh.racer.player);
  // The new main player is named before the old racer goes. UpdateList is not called again, so the
  // existing row has to change over by itself.
  engine::Destroy(human.racer.player->gameObject());
  Frames(2);
  const PlacementUIItem* row = RowOf(fresh);
  ASSERT_NE(row, nullptr) << "the human row follows the new racer";
  EXPECT_EQ(row->textComponent.Get()->text, "1 - Bo again");
  EXPECT_EQ(first.placement->Value(), 2);
}

TEST_F(StandingsListTest, ALongNameIsCutToTheRow) {
  AddRacer(10, "Bartholomew-Maximilian the Quick");
  AddRacer(5, "Zoë");
  Frames(2);
  list->itemCount = 2;
  list->UpdateList();
  // No frame runs after UpdateList, so the labels must already be filled in by that call.
  const PlacementUIItem* longRow = RowOf(*racers[0]);
  const PlacementUIItem* shortRow = RowOf(*racers[1]);
  ASSERT_TRUE(longRow && shortRow);
  EXPECT_EQ(shortRow->textComponent.Get()->text, "2 - Zoë");
  const std::string& cut = longRow->textComponent.Get()->text;
  // rfind with start position 0 can match just at the front, which makes this a prefix test.
  EXPECT_EQ(cut.rfind("1 - Bartho", 0), 0u) << cut;
  // The ellipsis takes three bytes in UTF-8, hence the last three characters of the string.
  EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026") << cut;
  EXPECT_LE(engine::ui::Font::MeasureWidth(cut, longRow->textComponent.Get()->fontSize, true),
            longRow->maxLabelWidth);
}

TEST_F(StandingsListTest, ShrinkingTheListDestroysTheSurplusRows) {
  for (int i = 0; i < 4; ++i)
    AddRacer(10.0f - static_cast<float>(i), std::string(1, static_cast<char>('A' + i)));
  Frames(2);
  list->itemCount = 4;
  list->UpdateList();
  const PlacementUIItem* last = list->Items().back().Get();
  list->itemCount = 2;
  list->UpdateList();
  EXPECT_EQ(list->Items().size(), 2u);
  // The second row survives under its own name, so the surplus is taken from the end.
  EXPECT_EQ(list->Items()[1].Get()->gameObject()->name(), "Placement (2)");
  // The item list shrinks at once, but the child objects are counted after a frame has passed.
  Frames(1);
  EXPECT_EQ(list->transform()->childCount(), 2);
  (void)last;
  // Without a template the list cannot grow from 2 to 3: it keeps the rows it has and logs the
  // reason.
  list->itemTemplate = {};
  list->itemCount = 3;
  engine::ScopedLogCapture log;
  list->UpdateList();
  EXPECT_EQ(list->Items().size(), 2u);
  EXPECT_TRUE(log.Contains("PlacementUIList : UpdateList : no item template"));
}

}  // namespace
}  // namespace standings_test
