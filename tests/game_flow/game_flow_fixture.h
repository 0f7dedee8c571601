#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/input/input_feed.h"
#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game.h"
#include "game_flow/game_behaviour.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "support/engine_fixture.h"

namespace game_flow_test {

/// Every hook of every recorder, as "label:Hook", in call order.
inline std::vector<std::string> journal;

/// A game behaviour that writes its hooks to the journal and runs an action
/// set per hook name (to create, disable or fail from inside a pass).
class Recorder : public GameFramework::GameBehaviour {
 public:
  std::string label;
  std::map<std::string, std::function<void()>> actions;

 protected:
  void OnAwake() override { Note("OnAwake"); }
  void OnAwakeEnd() override { Note("OnAwakeEnd"); }
  void OnStart() override { Note("OnStart"); }
  void OnStartEnd() override { Note("OnStartEnd"); }
  void OnLoadGame() override { Note("OnLoadGame"); }
  void OnLoadGameEnd(bool reloadSceneAfter) override {
    Note(reloadSceneAfter ? "OnLoadGameEnd(true)" : "OnLoadGameEnd(false)");
  }
  void OnGameStart() override { Note("OnGameStart"); }
  void OnGameOver() override { Note("OnGameOver"); }
  void OnLevelCompleted() override { Note("OnLevelCompleted"); }

 private:
  void Note(const std::string& hook) {
    journal.push_back(label + ":" + hook);
    auto it = actions.find(hook);
    if (it != actions.end() && it->second) it->second();
  }
};

/// Journal lines of one recorder, without its label.
inline std::vector<std::string> HooksOf(const std::string& label) {
  std::vector<std::string> out;
  const std::string prefix = label + ":";
  for (const auto& line : journal) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  }
  return out;
}

/// A clean engine, clean statics of the game flow and a store in a fresh
/// temporary data directory for each test.
class GameFlowTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetStatics();
    savedDataDirectory_ = engine::Paths::DataDirectory();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stepdash-gameflow-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    engine::Paths::SetDataDirectory(dataDir);
    ASSERT_TRUE(engine::KeyValueStore::Open(dataDir + "/" + engine::KeyValueStore::kFileName));
  }

  void TearDown() override {
    EngineTest::TearDown();
    ResetStatics();
    engine::KeyValueStore::Close();
    engine::Paths::SetDataDirectory(savedDataDirectory_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  static void ResetStatics() {
    GameFramework::SimpleGame::LevelManager::ResetOverrides();
    journal.clear();
  }

  static GameFramework::Game* MakeGame(const std::string& name = "Game") {
    return engine::GameObject::Create(name)->AddComponent<GameFramework::Game>();
  }

  static Recorder* MakeRecorder(const std::string& label,
                                std::map<std::string, std::function<void()>> actions = {}) {
    auto* object = engine::GameObject::Create(label);
    // Actions go in before the component wakes, so OnAwake actions run too.
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    recorder->label = label;
    recorder->actions = std::move(actions);
    object->SetActive(true);
    return recorder;
  }

  std::string dataDir;

 private:
  std::string savedDataDirectory_;
};

}  // namespace game_flow_test
