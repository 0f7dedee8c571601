#include "standings/placement_label.h"

#include <gtest/gtest.h>

#include "characters/characters_fixture.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_flow/game.h"
#include "standings/placement.h"
#include "standings/placement_label_layout.h"
#include "standings/placement_ui_item.h"
#include "standings/player.h"
#include "standings/username_follow_character.h"

namespace standings_test {
namespace {

using characters_test::BuildTestRacer;
using characters_test::RacersTest;

/// One ranked racer and the label that follows it.
struct LabelledRacer {
  characters_test::TestRacer racer;
  Stepdash::Placement* placement = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  engine::ui::Text* text = nullptr;
  engine::ui::Image* backing = nullptr;
  Stepdash::PlacementLabel* follower = nullptr;
};

/// A camera at the origin looking down +z and ranked racers whose labels
/// follow them.
class PlacementLabelTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    LabelledRacer first = AddLabelledRacer();
    racer = first.racer;
    placement = first.placement;
    rect = first.rect;
    text = first.text;
    follower = first.follower;
  }

  static LabelledRacer AddLabelledRacer() {
    LabelledRacer r;
    engine::GameObject* root = engine::GameObject::Create("Racer");
    root->SetActive(false);
    r.racer = BuildTestRacer(*root);
    r.placement = root->AddComponent<Stepdash::Placement>();
    r.placement->player = r.racer.player;
    r.racer.player->placement = r.placement;
    engine::GameObject* labelObject = engine::GameObject::Create("Label", root->transform());
    r.rect = labelObject->AddComponent<engine::ui::RectTransform>();
    r.rect->pivot = {0.5f, 0};
    r.rect->sizeDelta = {60, 30};
    r.text = labelObject->AddComponent<engine::ui::Text>();
    r.placement->textComponent = r.text;
    engine::GameObject* pill = engine::GameObject::Create("Pill", labelObject->transform());
    pill->AddComponent<engine::ui::RectTransform>();
    r.backing = pill->AddComponent<engine::ui::Image>();
    r.follower = root->AddComponent<Stepdash::PlacementLabel>();
    r.follower->placement = r.placement;
    r.follower->label = r.rect;
    r.follower->text = r.text;
    r.follower->backing = r.backing;
    root->SetActive(true);
    return r;
  }

  characters_test::TestRacer racer;
  Stepdash::Placement* placement = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  engine::ui::Text* text = nullptr;
  Stepdash::PlacementLabel* follower = nullptr;
};

TEST_F(PlacementLabelTest, FloatsAboveTheRacerAndHidesWhenItCannotBeShown) {
  racer.PlaceAt({0, 0, 10});
  follower->LateUpdate();
  EXPECT_FALSE(text->enabled()) << "unranked";

  placement->SetValue(3);
  follower->LateUpdate();
  EXPECT_TRUE(text->enabled());
  EXPECT_NEAR(rect->anchorMin.x, 0.5f, 1e-4f);
  EXPECT_GT(rect->anchorMin.y, 0.5f) << "above the body";
  EXPECT_EQ(rect->anchorMin, rect->anchorMax);

  // To the right of the view the label goes right.
  racer.PlaceAt({3, 0, 10});
  follower->LateUpdate();
  EXPECT_GT(rect->anchorMin.x, 0.6f);

  // Behind the camera a projection would mirror onto the screen.
  racer.PlaceAt({0, 0, -10});
  follower->LateUpdate();
  EXPECT_FALSE(text->enabled());
}

}  // namespace
}  // namespace standings_test

namespace standings_test {
namespace {

// The result screens speak for themselves: a label left floating would show
// through their panels. A continue brings the race, and its labels, back.
TEST_F(PlacementLabelTest, LabelsLeaveWhenTheRaceEndsAndComeBackOnAContinue) {
  GameFramework::Game* game = MakeStartedGame();
  racer.PlaceAt({0, 0, 10});
  placement->SetValue(2);
  follower->LateUpdate();
  ASSERT_TRUE(text->enabled()) << "racing";

  game->GameOver();
  follower->LateUpdate();
  EXPECT_FALSE(text->enabled()) << "game over";
  game->CancelGameOver();
  follower->LateUpdate();
  EXPECT_TRUE(text->enabled()) << "continued";
  game->LevelCompleted();
  follower->LateUpdate();
  EXPECT_FALSE(text->enabled()) << "level completed";
}

TEST_F(PlacementLabelTest, TheRacersColourBacksTheRankInInkThatReadsOnIt) {
  struct Case {
    engine::Color painted;
    engine::Color ink;
  };
  const engine::Color dark = Stepdash::PlacementLabel::InkFor(engine::Color(1, 1, 0.2f));
  const Case cases[] = {
      {{1.0f, 0.9f, 0.1f}, dark},                     // yellow: dark ink
      {{0.6f, 1.0f, 0.5f}, dark},                     // pale green
      {{0.35f, 0.1f, 0.6f}, engine::Color::white()},  // purple: white ink
      {{0.1f, 0.3f, 0.9f}, engine::Color::white()},   // blue
  };
  EXPECT_LT(dark.r + dark.g + dark.b, 1.0f) << "the dark ink is dark";
  placement->SetValue(2);
  racer.PlaceAt({0, 0, 10});
  for (const Case& c : cases) {
    text->color = c.painted;  // what the opponents' random colour does
    follower->LateUpdate();
    Stepdash::PlacementLabel* l = follower;
    EXPECT_EQ(l->backing->color, c.painted);
    EXPECT_EQ(text->color, c.ink);
    EXPECT_EQ(l->RacerColor(), c.painted);
    // The standings row paints itself in the same racer colour.
    EXPECT_EQ(Stepdash::PlacementUIItem::RacerColor(racer.player), c.painted);
    // The next frame keeps it: the ink is not taken for a new paint.
    follower->LateUpdate();
    EXPECT_EQ(l->backing->color, c.painted);
  }
}

TEST_F(PlacementLabelTest, LabelsNeverOverlapAndStayInsideTheSafeArea) {
  LabelledRacer second = AddLabelledRacer();
  LabelledRacer third = AddLabelledRacer();
  placement->SetValue(1);
  second.placement->SetValue(2);
  third.placement->SetValue(3);
  Stepdash::PlacementLabelLayout layout;
  auto rectOf = [](const LabelledRacer& r) {
    const engine::Vector2 size = r.follower->ViewportSize();
    return engine::Rect(r.rect->anchorMin.x - size.x * 0.5f, r.rect->anchorMin.y, size.x, size.y);
  };
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  auto run = [&](const engine::Rect& safe) {
    for (Stepdash::PlacementLabel* l : Stepdash::PlacementLabel::Live()) l->LateUpdate();
    layout.Layout(Stepdash::PlacementLabel::Live(), safe);
  };
  const LabelledRacer first{racer, placement, rect, text, nullptr, follower};
  const engine::Rect full(0, 0, 1, 1);

  // Three racers in a bunch: the nearest keeps its place, the next goes on
  // top of it, the farthest has no room left and gives way.
  racer.PlaceAt({0, 0, 8});
  second.racer.PlaceAt({0.05f, 0, 9});
  third.racer.PlaceAt({-0.05f, 0, 10});
  run(full);
  ASSERT_TRUE(follower->IsShown());
  ASSERT_TRUE(second.follower->IsShown());
  EXPECT_FALSE(overlap(rectOf(first), rectOf(second)));
  EXPECT_GT(second.rect->anchorMin.y, rect->anchorMin.y) << "shifted up, not down into the racer";
  EXPECT_FALSE(third.follower->IsShown());

  // Spread out, every label shows where it asks to be.
  second.racer.PlaceAt({2, 0, 9});
  third.racer.PlaceAt({-2, 0, 10});
  run(full);
  EXPECT_TRUE(follower->IsShown() && second.follower->IsShown() && third.follower->IsShown());
  EXPECT_FALSE(overlap(rectOf(first), rectOf(second)) || overlap(rectOf(first), rectOf(third)) ||
               overlap(rectOf(second), rectOf(third)));

  // A notch along the top and a rounded corner: a racer whose label would
  // reach into them has it moved back inside.
  const engine::Rect safe(0.05f, 0.0f, 0.9f, 0.9f);
  racer.PlaceAt({0, 2.8f, 8});
  second.racer.PlaceAt({2.6f, 0, 9});
  run(safe);
  for (const LabelledRacer* r : {&first, static_cast<const LabelledRacer*>(&second)}) {
    ASSERT_TRUE(r->follower->IsShown());
    const engine::Rect shown = rectOf(*r);
    EXPECT_GE(shown.xMin(), safe.xMin() - 1e-5f);
    EXPECT_LE(shown.xMax(), safe.xMax() + 1e-5f);
    EXPECT_LE(shown.yMax(), safe.yMax() + 1e-5f);
  }
}

TEST_F(PlacementLabelTest, ALabelFarAwayOrOutOfThePictureHides) {
  placement->SetValue(4);
  struct Case {
    engine::Vector3 at;
    bool shown;
  };
  const Case cases[] = {
      {{0, 0, 10}, true},
      {{0, 0, 40}, false},    // past the label distance
      {{30, 0, 10}, false},   // far off to the side, out of the picture
      {{0, -40, 10}, false},  // below the picture
  };
  for (const Case& c : cases) {
    racer.PlaceAt(c.at);
    follower->LateUpdate();
    EXPECT_EQ(follower->IsShown(), c.shown) << c.at.x << "," << c.at.y << "," << c.at.z;
  }
}

}  // namespace
}  // namespace standings_test

namespace standings_test {
namespace {

TEST_F(PlacementLabelTest, TheNameTagRidesAboveTheRankAndBothKeepOffTheScreensOwnParts) {
  engine::GameObject* tagObject =
      engine::GameObject::Create("Tag", follower->gameObject()->transform());
  auto* tagRect = tagObject->AddComponent<engine::ui::RectTransform>();
  tagRect->pivot = {0.5f, 0};
  tagRect->sizeDelta = {80, 20};
  auto* tag = follower->gameObject()->AddComponent<Stepdash::Username_FollowCharacter>();
  tag->character = racer.character;
  tag->label = tagRect;
  follower->nameTag = tag;
  placement->SetValue(2);
  racer.PlaceAt({0, 0, 8});
  Stepdash::PlacementLabelLayout layout;
  const auto run = [&](const engine::Rect& safe, const std::vector<engine::Rect>& reserved) {
    follower->LateUpdate();
    tag->LateUpdate();
    layout.Layout(Stepdash::PlacementLabel::Live(), safe, reserved);
  };
  const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  // From the rank's bottom to the tag's top, as wide as the wider tag.
  const auto blockOf = [&] {
    const engine::Vector2 size = tag->ViewportSize();
    return engine::Rect(rect->anchorMin.x - size.x * 0.5f, rect->anchorMin.y, size.x,
                        tagRect->anchorMin.y + size.y - rect->anchorMin.y);
  };
  const engine::Rect full(0, 0, 1, 1);

  run(full, {});
  const engine::Vector2 wanted = follower->WantedViewport();
  ASSERT_TRUE(follower->IsShown() && tag->IsShown());
  EXPECT_NEAR(rect->anchorMin.x, wanted.x, 1e-5f);
  EXPECT_NEAR(tagRect->anchorMin.x, rect->anchorMin.x, 1e-5f) << "centred over the rank";
  EXPECT_NEAR(tagRect->anchorMin.y, rect->anchorMin.y + follower->ViewportSize().y + layout.gap,
              1e-5f)
      << "just above the rank";

  // A row of the standings list where the label wants to be: the pair goes
  // round it, clear of it, and stays together.
  const engine::Rect row(wanted.x - 0.2f, wanted.y - 0.05f, 0.3f, 0.12f);
  run(full, {row});
  ASSERT_TRUE(follower->IsShown() && tag->IsShown());
  EXPECT_FALSE(overlap(blockOf(), row));
  EXPECT_NEAR(tagRect->anchorMin.x, rect->anchorMin.x, 1e-5f);

  // No room for both: the rank stays, the name goes.
  const engine::Rect strip(0, 0.3f, 1, follower->ViewportSize().y * 1.2f);
  run(strip, {});
  EXPECT_TRUE(follower->IsShown());
  EXPECT_FALSE(tag->IsShown());

  // Nowhere to go at all: both give way.
  run(full, {full});
  EXPECT_FALSE(follower->IsShown());
  EXPECT_FALSE(tag->IsShown());
}

}  // namespace
}  // namespace standings_test
