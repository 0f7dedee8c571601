#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_boost.h"
#include "characters/character_input.h"
#include "characters/character_movement.h"
#include "course/boost_pads.h"
#include "course/course_window_fixture.h"
#include "course/stairs.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/render/window_host.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/level_manager.h"

namespace course_test {
namespace {

using engine::Color;

constexpr int kFirstPadStep = 16;

// The race drawn through a real GL context under the virtual display: the
// player runs boosting down the first flights, past pads and gems.
class BoostPadScreenshotTest : public CourseWindowTest {};

TEST_F(BoostPadScreenshotTest, PadsGemsAndTheBoostTrailShowOnTheStairs) {
  GameFramework::SimpleGame::LevelManager::levelOverride = 8;
  // Alone on the course, so no opponent ahead takes the gems first.
  Stepdash::Character* character = StartSoloRace();
  ASSERT_NE(character, nullptr);
  // Level 8 lays its first pads on steps 16 to 22 and a trail of gems on
  // steps 22 to 29: run down the pads' lane and shoot while the player,
  // boosted by them, runs through the gems.
  Stepdash::CharacterBody_GroundSensor* sensor = character->body->groundSensor.Get();
  ASSERT_NE(sensor, nullptr);
  const engine::GameObject* padsObject = engine::GameObject::Find("BoostPads");
  const Stepdash::BoostPads* pads =
      padsObject ? padsObject->GetComponent<Stepdash::BoostPads>() : nullptr;
  ASSERT_TRUE(pads && pads->BoostPadCount() > 0);
  const Stepdash::StepDescription first = Stepdash::Stairs::Instance()->GetStep(kFirstPadStep);
  const float lane =
      engine::Vector3::Dot(pads->boostPadDescriptions[0].position - first.TopCenter(), first.right);
  int frames = 0;
  for (; frames < 600 && character->isAlive && sensor->Progress() < kFirstPadStep + 8.5f;
       ++frames) {
    // Slide toward the lane of the first row (the race snaps the heading
    // to the path, so the sideways stick moves across the step).
    const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
    const Stepdash::StepDescription here = stairs->GetStep(static_cast<int>(sensor->Progress()));
    const engine::Vector3 at = character->body->Position_Physical();
    const float error = lane - engine::Vector3::Dot(at - here.TopCenter(), here.right);
    character->input->stick = {std::clamp(error * 4.0f, -1.0f, 1.0f), 1};
    character->input->hasBeenUsed = true;
    engine::Engine::Frame(0.02f);
  }
  std::printf("frames %d progress %.2f boosting %d alive %d\n", frames, sensor->Progress(),
              character->boost->IsBoosting() ? 1 : 0, character->isAlive ? 1 : 0);
  ASSERT_TRUE(character->boost->IsBoosting());
  engine::Texture frame;
  ASSERT_TRUE(host.CaptureFrame(frame));
  std::string error;
  const std::string path = ::testing::TempDir() + "boost_pads_race.png";
  ASSERT_TRUE(engine::WritePng(frame, path, &error)) << error;
  std::printf("screenshot: %s\n", path.c_str());
  // The pads' glow, the trail's gold and the gems' green are colours
  // nothing else draws.
  EXPECT_GT(CountNear(frame, Color(0.25f, 1.0f, 0.95f), 0.12f), 20) << "pad glow";
  EXPECT_GT(CountNear(frame, Color(1.0f, 0.85f, 0.2f), 0.2f), 20) << "trail";
  EXPECT_GT(CountNear(frame, Color(0.3f, 1.0f, 0.45f), 0.1f), 10) << "gems";
}

}  // namespace
}  // namespace course_test
