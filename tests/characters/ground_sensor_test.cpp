#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters_fixture.h"

namespace characters_test {
namespace {

using engine::Vector3;
using Stepdash::Step;

/// One raise of `onChangeStep`, steps by index (-1 for none).
struct Change {
  int from;
  int to;
  bool wasInTheAir;
  bool isInTheAir;
  bool operator==(const Change&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Change& c) {
  return os << "(" << c.from << " -> " << c.to << ", was " << c.wasInTheAir << ", is "
            << c.isInTheAir << ")";
}

class GroundSensorTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    MakeCharacterManager();
    spawner = MakeCourse({{40, 0}});
    racer = MakeRacer();
    racer.sensor->onChangeStep.Subscribe([this](Step* from, Step* to, bool was, bool is) {
      changes.push_back({from ? from->stepIndex : -1, to ? to->stepIndex : -1, was, is});
    });
  }

  /// Top face centre of a step of the straight staircase.
  Vector3 TopOf(int index) const { return spawner->GetStep(index)->TopCenter(); }
  void SenseAt(const Vector3& position) {
    racer.PlaceAt(position);
    racer.sensor->UpdateSensor();
  }

  Stepdash::StepSpawner* spawner = nullptr;
  TestRacer racer;
  std::vector<Change> changes;
};

TEST_F(GroundSensorTest, CreatedInTheAirAndTheFirstStepRaisesFromNone) {
  EXPECT_TRUE(racer.sensor->IsInTheAir());
  EXPECT_EQ(racer.sensor->LastWalkedStep(), nullptr);
  SenseAt(TopOf(0) + Vector3(0, 1, 0));
  EXPECT_FALSE(racer.sensor->IsInTheAir());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (Change{-1, 0, true, false}));
  // On a straight flight the tangent is the step's forward and the middle is half way.
  EXPECT_NEAR(racer.sensor->GroundForwardVector2D().y, 1, 1e-4f);
  EXPECT_NEAR(racer.sensor->LastPathSegmentPercent(), 0.5f, 1e-4f);
}

// The ray reaches 3 units; without a hit, a character still within 3 units
// above its current step's centre plane keeps that step, on that plane.
TEST_F(GroundSensorTest, DistanceThresholdAndStayOnStepPlane) {
  struct Case {
    const char* what;
    bool startOnStep;
    Vector3 offsetFromTop;  // from the top centre of step 5 (centre plane 0.125 lower)
    bool inTheAir;
    float groundY;  // expected ground point height relative to the top, when on the step
  };
  const Case cases[] = {
      {"2.9 above the top, from the air", false, {0, 2.9f, 0}, false, 0},
      {"3.1 above the top, from the air", false, {0, 3.1f, 0}, true, 0},
      {"3.1 above the top, from the step: 3.225 above its plane", true, {0, 3.1f, 0}, true, 0},
      {"off the side 2.8 above, from the step: kept on its plane",
       true,
       {2, 2.8f, 0},
       false,
       -0.125f},
      {"off the side 2.9 above, from the step: 3.025 above its plane", true, {2, 2.9f, 0}, true, 0},
      {"off the side, from the air: no step", false, {2, 1, 0}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    racer = MakeRacer();
    if (c.startOnStep) SenseAt(TopOf(5) + Vector3(0, 0.5f, 0));
    ASSERT_EQ(racer.sensor->IsInTheAir(), !c.startOnStep);
    SenseAt(TopOf(5) + c.offsetFromTop);
    EXPECT_EQ(racer.sensor->IsInTheAir(), c.inTheAir);
    if (c.inTheAir) {
      EXPECT_EQ(racer.sensor->currentStep.Get(), nullptr);
    } else {
      EXPECT_EQ(racer.sensor->currentStep.Get(), spawner->GetStep(5));
      EXPECT_EQ(racer.sensor->LastWalkedStep(), spawner->GetStep(5));
    }
  }
}

TEST_F(GroundSensorTest, KeptStepUsesTheCentrePlanePointForThePath) {
  SenseAt(TopOf(5) + Vector3(0, 0.5f, -0.3f));
  const float onStep = racer.sensor->LastPathSegmentPercent();
  // Off the side at the same depth: the point on the centre plane gives the
  // same percent as a point on the step would.
  SenseAt(TopOf(5) + Vector3(2, 0.5f, -0.3f));
  ASSERT_FALSE(racer.sensor->IsInTheAir());
  EXPECT_NEAR(racer.sensor->LastPathSegmentPercent(), onStep, 1e-4f);
  EXPECT_NEAR(onStep, 0.2f, 1e-4f);
}

TEST_F(GroundSensorTest, AnotherGroundColliderAboveAStepHidesIt) {
  engine::GameObject* plank = engine::GameObject::Create("Plank");
  plank->SetLayer(kGroundLayer);
  plank->transform()->SetPosition(TopOf(5) + Vector3(0, 1, 0));
  plank->AddComponent<engine::BoxCollider>()->size = {1, 0.1f, 1};
  SenseAt(TopOf(5) + Vector3(0, 2, 0));
  EXPECT_TRUE(racer.sensor->IsInTheAir());
  EXPECT_TRUE(changes.empty());
}

TEST_F(GroundSensorTest, JumpFromStepTenToStepThirty) {
  SenseAt(TopOf(10) + Vector3(0, 0.5f, 0.2f));
  const float percent = racer.sensor->LastPathSegmentPercent();
  changes.clear();

  // Up and away: out of reach of any step.
  SenseAt(TopOf(10) + Vector3(0, 6, 0.2f));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (Change{10, -1, false, true}));
  EXPECT_TRUE(racer.sensor->IsInTheAir());
  // The progress stays with the last step walked on during the flight.
  EXPECT_EQ(racer.sensor->LastWalkedStep(), spawner->GetStep(10));
  EXPECT_NEAR(racer.sensor->Progress(), 10 + percent, 1e-4f);
  SenseAt(TopOf(20) + Vector3(0, 5, 0));
  EXPECT_EQ(changes.size(), 1u);

  SenseAt(TopOf(30) + Vector3(0, 0.5f, 0));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], (Change{10, 30, true, false}));
  EXPECT_NEAR(racer.sensor->Progress(), 30.5f, 1e-4f);
}

TEST_F(GroundSensorTest, LandingAgainOnTheSameStepRaisesNothing) {
  SenseAt(TopOf(10) + Vector3(0, 0.5f, 0));
  changes.clear();
  SenseAt(TopOf(10) + Vector3(0, 6, 0));
  SenseAt(TopOf(10) + Vector3(0, 0.5f, 0));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (Change{10, -1, false, true}));
  EXPECT_FALSE(racer.sensor->IsInTheAir());
}

TEST_F(GroundSensorTest, FreezesOnceDeadOrFinished) {
  for (bool dead : {true, false}) {
    SCOPED_TRACE(dead ? "dead" : "finished");
    racer = MakeRacer();
    changes.clear();
    racer.sensor->onChangeStep.Subscribe(
        [this](Step*, Step*, bool, bool) { changes.push_back({}); });
    SenseAt(TopOf(3) + Vector3(0, 0.5f, 0));
    const float progress = racer.sensor->Progress();
    if (dead) {
      racer.character->Kill();
    } else {
      racer.character->NotifyReachLevelEnd();
    }
    changes.clear();
    SenseAt(TopOf(12) + Vector3(0, 0.5f, 0));
    SenseAt(TopOf(12) + Vector3(0, 9, 0));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(racer.sensor->IsInTheAir());
    EXPECT_FLOAT_EQ(racer.sensor->Progress(), progress);
  }
}

TEST_F(GroundSensorTest, RunsEveryPhysicsStep) {
  racer.PlaceAt(TopOf(2) + Vector3(0, 0.5f, 0));
  Frames(1);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (Change{-1, 2, true, false}));
}

}  // namespace
}  // namespace characters_test
