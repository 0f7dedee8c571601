#include <gtest/gtest.h>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters_fixture.h"
#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "scenes/racer_assembly.h"

namespace characters_test {
namespace {

using engine::Vector3;

// The game's own racer, jointed figure and all, on a small turning flight.
TEST_F(RacersTest, AStillRacerHoldsItsStepForFiveMinutes) {
  GameFramework::Game* game = MakeGame();
  MakeCharacterManager();
  // The start of a winding course: the figure's weight pulls it down the
  // slope of a turning step.
  Stepdash::StepSpawner* spawner = MakeCourse({{6, -5}, {5, -15}});
  const Stepdash::Step* start = spawner->GetStep(1);
  ASSERT_NE(start, nullptr);
  engine::GameObject* racer =
      engine::Instantiate(scenes::HumanRacerTemplate(scenes::RacerSceneParts{kGroundLayer, {}, {}}),
                          nullptr, start->TopCenter(), start->transform()->rotation());
  auto* character = racer->GetComponent<Stepdash::Character>();
  ASSERT_NE(character, nullptr);
  game->CallFirstLoadGame();
  game->GameStart();
  // The go signal with the stick at rest: the figure wakes and stands.
  character->input->hasBeenUsed = true;
  character->input->stick = engine::Vector2::zero();
  Frames(50);
  const Stepdash::CharacterBody_GroundSensor* sensor = character->body->groundSensor.Get();
  ASSERT_NE(sensor->LastWalkedStep(), nullptr);
  const int standingOn = sensor->LastWalkedStep()->stepIndex;
  const Vector3 standing = character->body->Position_Physical();

  // Five simulated minutes, five physics steps a frame.
  Frames(3000, 0.1f);
  ASSERT_TRUE(character->IsAlive());
  ASSERT_NE(sensor->LastWalkedStep(), nullptr);
  EXPECT_EQ(sensor->LastWalkedStep()->stepIndex, standingOn);
  EXPECT_FALSE(sensor->IsInTheAir());
  const Vector3 now = character->body->Position_Physical();
  EXPECT_LT(engine::Vector2(now.x - standing.x, now.z - standing.z).magnitude(), 0.05f)
      << "no creep";
}

}  // namespace
}  // namespace characters_test
