/*
 * Calls app::Run inside the test process instead of launching the binary, so the global state of
 * LevelManager, ScriptedInput and Engine can be inspected once the command returns. Each test
 * works in its own temporary folder, and the process-wide data directory is saved before and
 * restored after.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "engine/core/main_loop.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/level_manager.h"
#include "support/engine_fixture.h"

namespace app_test {
namespace {

using GameFramework::SimpleGame::LevelManager;

/// Runs the race command in this process, so what it leaves behind shows.
class RaceCommandSessionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedDataDirectory_ = engine::Paths::DataDirectory();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stepdash-race-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string and dir
    // is taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // The store is closed before the folder that holds its file is removed.
    engine::KeyValueStore::Close();
    engine::Paths::SetDataDirectory(savedDataDirectory_);
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so the base TearDown
    // still runs.
    std::filesystem::remove_all(dir, ec);
    EngineTest::TearDown();
  }

  int Race(std::vector<std::string> words) {
    std::vector<std::string> all = {"stepdash", "--data-dir", (dir / "data").string(), "race",
                                    "--headless"};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so it is filled only after the last insert, which could
    // move them.
    for (std::string& word : all) argv.push_back(word.data());
    out.str("");
    err.str("");
    return app::Run(static_cast<int>(argv.size()), argv.data(), out, err);
  }

  std::filesystem::path dir;
  std::ostringstream out;
  std::ostringstream err;

 private:
  std::string savedDataDirectory_;
};

// However the race ends (a bad script before the first frame, a short race
// played out), its seed, fingers and host are gone afterwards.
TEST_F(RaceCommandSessionTest, LeavesNoSeedFingersOrHostBehind) {
  const std::string badScript = (dir / "bad.json").string();
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the race reads it.
  std::ofstream(badScript) << R"([{"time": 0.1, "finger": 0}])";
  struct RaceCase {
    std::vector<std::string> words;
    int code;
  };
  // Code 2 is the refused script; the other two races end at their limit of 0.1 s. The seed,
  // words[1], differs in each case and labels its failures.
  const std::vector<RaceCase> cases = {
      {{"--seed", "5", "--input", badScript}, 2},
      {{"--seed", "6", "--autopilot", "--max-seconds", "0.1"}, 0},
      {{"--seed", "7", "--level", "3", "--max-seconds", "0.1"}, 0},
  };
  // The host from before the first race is the baseline that each race must put back.
  engine::FrameHost* const idleHost = engine::Engine::host();
  for (const RaceCase& c : cases) {
    EXPECT_EQ(Race(c.words), c.code) << c.words[1] << ": " << err.str();
    EXPECT_FALSE(LevelManager::reseedOverride.has_value()) << c.words[1];
    EXPECT_FALSE(LevelManager::levelOverride.has_value()) << c.words[1];
    EXPECT_FALSE(engine::ScriptedInput::active()) << c.words[1];
    EXPECT_EQ(engine::Engine::host(), idleHost) << c.words[1];
  }
}

}  // namespace
}  // namespace app_test
