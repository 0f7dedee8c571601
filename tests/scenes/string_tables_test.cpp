/*
 * Checks the game's translations from two sides: what the race scene asks for, and what the
 * language tables hold. The first test loads the scene, gathers text ids into a set and looks each
 * one up in the table of each shipped language, while a log capture watches for complaints. The
 * second needs no scene; it compares each table with the en-GB one in both directions, so missing
 * and leftover ids both fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/localisation/localisation.h"
#include "game_flow/level_completed_text.h"
#include "game_flow/level_indicator.h"
#include "game_flow/level_manager.h"
#include "packages/localisation/localised_ui_text.h"
#include "scenes/language_setup.h"
#include "scenes/race_scene.h"
#include "standings/placement_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::Localisation;
using GameFramework::SimpleGame::LevelManager;

class StringTablesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelManager::ResetOverrides();
    scenes::RegisterRaceScene();
  }
  void TearDown() override {
    // The overrides are static and would carry into the next test, so they are cleared again once
    // the engine has been torn down.
    EngineTest::TearDown();
    LevelManager::ResetOverrides();
  }

  // Every identifier the race scene shows: its labels' (on screens that are
  // off too), what its components asked for while it loaded, and the texts
  // its components write later in a play.
  static std::set<std::string> IdsOfTheRaceScene() {
    LevelManager::levelOverride = 3;
    LevelManager::reseedOverride = 1;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(2);
    std::set<std::string> ids(Localisation::RequestedIds().begin(),
                              Localisation::RequestedIds().end());
    std::vector<packages::localisation::LocalisedUIText*> labels;
    std::vector<engine::GameObject*> roots;
    engine::Scene::Active().GetRootObjects(roots);
    for (engine::GameObject* root : roots) root->GetComponentsInChildren(labels, true);
    for (const auto* label : labels) ids.insert(label->localisedText.localisationID);
    ids.insert(GameFramework::SimpleGame::LevelCompletedText::kTextId);
    ids.insert(GameFramework::SimpleGame::LevelIndicator::kTextId);
    for (const char* id : Stepdash::PlacementManager::kPlacementTextIds) ids.insert(id);
    return ids;
  }
};

TEST_F(StringTablesTest, EveryTextTheScenesShowIsTranslatedInEveryShippedLanguage) {
  const std::set<std::string> ids = IdsOfTheRaceScene();
  // An empty set would let the loops below pass without checking anything, so a minimum size is
  // demanded first.
  ASSERT_GT(ids.size(), 20u) << "the scene's labels were not found";
  // Opened after the scene has loaded, so the check at the end judges only what is logged during
  // the lookups below.
  engine::ScopedLogCapture log;
  for (const std::string& code : scenes::ShippedLanguageCodes()) {
    const engine::LocalisedLanguage& table = Localisation::Table(code);
    for (const std::string& id : ids)
      EXPECT_NE(table.Find(id), nullptr) << "\"" << id << "\" has no text in " << code;
  }
  // The shipped tables read without a single complaint.
  for (const auto& line : log.sink().Lines())
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
}

TEST_F(StringTablesTest, EveryShippedLanguageHasItsTablesAndEveryTableItsLanguage) {
  std::vector<std::string> offered = scenes::ShippedLanguageCodes();
  // The vector comparison depends on order, so the setup's list is sorted to match the one
  // Localisation returns.
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(Localisation::ShippedLanguageCodes(), offered);
  // Every language translates every English text, and nothing is left over
  // from a text the game dropped.
  const auto& english = Localisation::Table("en-GB").textById;
  for (const std::string& code : offered) {
    const auto& table = Localisation::Table(code).textById;
    for (const auto& [id, text] : english)
      EXPECT_TRUE(table.count(id)) << "\"" << id << "\" has no text in " << code;
    for (const auto& [id, text] : table) {
      EXPECT_FALSE(text.empty()) << code << ": \"" << id << "\" is empty";
      // Both texts are reduced to whether {0} occurs: English with it and a translation without it
      // gives false against true, and fails. Where it stands in the sentence is free.
      auto inEnglish = english.find(id);
      if (inEnglish == english.end()) {
        // Reported without stopping the test, then skipped: the placeholder check below reads
        // inEnglish->second, which does not exist at end().
        ADD_FAILURE() << code << " translates \"" << id << "\", unknown in English";
        continue;
      }
      // A number's place survives the translation.
      EXPECT_EQ(text.find("{0}") != std::string::npos,
                inEnglish->second.find("{0}") != std::string::npos)
          << code << ": \"" << id << "\"";
    }
  }
}

}  // namespace
