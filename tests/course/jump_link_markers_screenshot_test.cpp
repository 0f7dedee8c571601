#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "course/course_window_fixture.h"
#include "course/jump_link_markers.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/render/window_host.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/level_manager.h"

namespace course_test {
namespace {

using engine::Color;

// The race drawn through a real GL context under the virtual display: the
// player runs alone down level 30 towards its first shortcut a held stick
// makes, and the marks of that shortcut are on screen.
class JumpLinkMarkersScreenshotTest : public CourseWindowTest {};

TEST_F(JumpLinkMarkersScreenshotTest, AShortcutAPlayerCanMakeIsMarkedOnTheStairs) {
  GameFramework::SimpleGame::LevelManager::levelOverride = 30;
  GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
  Stepdash::Character* character = StartSoloRace();
  ASSERT_NE(character, nullptr);
  const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
  const Stepdash::Stairs_JumpLinks* links = stairs->stairs_JumpLinks.Get();
  ASSERT_NE(links, nullptr);
  // Level 30's first link (2 to 251) is one no held stick makes; the next
  // that counts is the one to run to.
  const Stepdash::JumpLinkRoute* route = nullptr;
  for (const Stepdash::JumpLink& link : links->JumpLinks()) {
    if (links->Counts(link) && link.startStepIndex > 10) {
      route = links->Route(link);
      break;
    }
  }
  ASSERT_NE(route, nullptr);

  // Down the middle of the path to a few steps before the take-off.
  Stepdash::CharacterBody_GroundSensor* sensor = character->body->groundSensor.Get();
  const float stopAt = static_cast<float>(route->takeOffStepIndex - 5);
  for (int frames = 0; frames < 900 && character->isAlive && sensor->Progress() < stopAt;
       ++frames) {
    const Stepdash::StepDescription here = stairs->GetStep(static_cast<int>(sensor->Progress()));
    const engine::Vector3 at = character->body->Position_Physical();
    const float off = engine::Vector3::Dot(at - here.TopCenter(), here.right);
    character->input->stick = {std::clamp(-off * 4.0f, -1.0f, 1.0f), 1};
    character->input->hasBeenUsed = true;
    engine::Engine::Frame(0.02f);
  }
  ASSERT_TRUE(character->isAlive);
  ASSERT_GE(sensor->Progress(), stopAt);

  const auto* markers = engine::FindObjectOfType<Stepdash::JumpLinkMarkers>();
  ASSERT_NE(markers, nullptr);
  // The links looked at so far come in the links' order.
  ASSERT_GE(markers->MarkedLinks().size(), 2u);
  for (size_t i = 0; i < markers->MarkedLinks().size(); ++i) {
    const Stepdash::JumpLink& link = links->JumpLinks()[i];
    SCOPED_TRACE("link " + std::to_string(link.startStepIndex) + " to " +
                 std::to_string(link.endStepIndex));
    const bool makeable = links->Counts(link) && links->Route(link) != nullptr;
    EXPECT_EQ(markers->MarkedLinks()[i].takeOff.Get() != nullptr, makeable)
        << "marked only when a held stick makes it";
  }

  engine::Texture frame;
  ASSERT_TRUE(host.CaptureFrame(frame));
  std::string error;
  const std::string path = ::testing::TempDir() + "jump_link_markers_race.png";
  ASSERT_TRUE(engine::WritePng(frame, path, &error)) << error;
  std::printf("screenshot: %s\n", path.c_str());
  // The marks' colour is one nothing else draws.
  EXPECT_GT(CountNear(frame, Color(1.0f, 0.32f, 0.82f), 0.1f), 40) << "take-off and landing marks";
}

}  // namespace
}  // namespace course_test
