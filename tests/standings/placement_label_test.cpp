#include "standings/placement_label.h"

#include <gtest/gtest.h>

#include "characters/characters_fixture.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "standings/placement.h"

namespace standings_test {
namespace {

using characters_test::BuildTestRacer;
using characters_test::RacersTest;

/// A camera at the origin looking down +z and one ranked racer whose label
/// follows it.
class PlacementLabelTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();

    engine::GameObject* root = engine::GameObject::Create("Racer");
    root->SetActive(false);
    racer = BuildTestRacer(*root);
    placement = root->AddComponent<Stepdash::Placement>();
    placement->player = racer.player;
    engine::GameObject* labelObject = engine::GameObject::Create("Label", root->transform());
    rect = labelObject->AddComponent<engine::ui::RectTransform>();
    text = labelObject->AddComponent<engine::ui::Text>();
    follower = root->AddComponent<Stepdash::PlacementLabel>();
    follower->placement = placement;
    follower->label = rect;
    follower->text = text;
    root->SetActive(true);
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
