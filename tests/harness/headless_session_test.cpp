#include "harness/headless_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/main_loop.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/scripted_input.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/level_manager.h"
#include "support/engine_fixture.h"

namespace harness_test {
namespace {

using GameFramework::SimpleGame::LevelManager;
using harness::HeadlessSession;
using harness::SessionOptions;
using harness::StoreUse;

class HeadlessSessionTest : public testing_support::EngineTest {};

struct Case {
  const char* name;
  SessionOptions options;
};

std::vector<Case> Cases() {
  SessionOptions bench;
  bench.store = StoreUse::InMemory;
  bench.levelOverride = 12;
  bench.reseed = 3;
  bench.fingers = true;
  bench.dpi = 0;
  SessionOptions levelSelect;
  levelSelect.store = StoreUse::InMemory;
  levelSelect.storedLevel = 9;
  levelSelect.reseed = -4;
  levelSelect.fingers = true;
  levelSelect.dpi = 320;
  SessionOptions course;
  course.store = StoreUse::Untouched;
  course.levelOverride = 100;
  return {{"bench", bench}, {"levelSelect", levelSelect}, {"course", course}};
}

// What a run sets holds while it lives, and nothing of it is left for the
// next run in the same process, however the run ended.
TEST_F(HeadlessSessionTest, HoldsItsSettingsAndLeavesNothingBehind) {
  engine::FrameHost* const idleHost = engine::Engine::host();
  for (const Case& c : Cases()) {
    {
      HeadlessSession session(c.options);
      const int level = c.options.levelOverride ? *c.options.levelOverride : *c.options.storedLevel;
      EXPECT_EQ(LevelManager::Level(), level) << c.name;
      EXPECT_EQ(LevelManager::reseedOverride, c.options.reseed) << c.name;
      EXPECT_EQ(engine::KeyValueStore::IsOpen(), c.options.store == StoreUse::InMemory) << c.name;
      EXPECT_EQ(engine::Engine::host() != idleHost, c.options.fingers) << c.name;
      if (c.options.fingers) {
        std::string error;
        // A script the run never got to play out.
        const char* script = R"([{"time": 5, "finger": 0, "phase": "began", "x": 100, "y": 700}])";
        ASSERT_TRUE(engine::ScriptedInput::LoadFromString(script, &error)) << error;
      }
    }
    EXPECT_FALSE(LevelManager::levelOverride.has_value()) << c.name;
    EXPECT_FALSE(LevelManager::reseedOverride.has_value()) << c.name;
    EXPECT_FALSE(engine::KeyValueStore::IsOpen()) << c.name;
    EXPECT_FALSE(engine::ScriptedInput::active()) << c.name;
    EXPECT_EQ(engine::Engine::host(), idleHost) << c.name;
  }
}

// A window the caller owns is let go of at `End`, before the caller closes
// it, and the destructor after it changes nothing more.
TEST_F(HeadlessSessionTest, EndLetsGoOfTheCallersHostOnce) {
  engine::FrameHost* const idleHost = engine::Engine::host();
  engine::HeadlessInputHost window;
  SessionOptions options;
  options.store = StoreUse::Untouched;
  HeadlessSession session(options);
  session.UseHost(&window);
  EXPECT_EQ(engine::Engine::host(), &window);
  session.End();
  EXPECT_EQ(engine::Engine::host(), idleHost);
  // A host set after the end belongs to whoever set it.
  engine::Engine::SetHost(&window);
  session.UseHost(nullptr);
  EXPECT_EQ(engine::Engine::host(), &window);
  engine::Engine::SetHost(nullptr);
}

}  // namespace
}  // namespace harness_test
