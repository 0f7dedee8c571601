// The player's name field on the race's cover: it shows the stored name,
// every change of the typed text is stored (made safe), the end of the edit
// shows what was stored, and the player's racer carries it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/player_username_field_click_bounding_box.h"
#include "standings/username.h"
#include "standings/username_manager.h"
#include "support/engine_fixture.h"

namespace standings_test {
namespace {

using GameFramework::SimpleGame::LevelManager;
using Stepdash::UsernameManager;

class PlayerUsernameFieldTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A host that feeds the typed text and keys into each frame.
    engine::Engine::SetHost(&host);
    engine::KeyValueStore::Open(":memory:");
    engine::KeyValueStore::SetString(UsernameManager::playerUsername_saveKey, "Dash");
    LevelManager::ResetOverrides();
    LevelManager::reseedOverride = 4;
    scenes::RegisterRaceScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    // Past the cover's show: its controls take input once it is up.
    Frames(30);
    std::vector<engine::ui::InputField*> fields;
    engine::FindObjectsOfType(fields);
    for (engine::ui::InputField* f : fields) {
      if (f->gameObject()->name() == "NameField") field = f;
    }
    ASSERT_NE(field, nullptr);
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    EngineTest::TearDown();
    LevelManager::ResetOverrides();
    engine::KeyValueStore::Close();
  }

  static std::string Stored() {
    return engine::KeyValueStore::GetString(UsernameManager::playerUsername_saveKey);
  }
  // Focuses the field, types `text` (with Backspaces after it) and ends
  // with Return.
  void Type(const std::string& text, int backspaces = 0) {
    field->ActivateInputField();
    Frames(1);
    engine::InputFeed::Text(text);
    Frames(1);
    for (int i = 0; i < backspaces; ++i) Key(engine::KeyCode::Backspace);
    Key(engine::KeyCode::Return);
  }
  static void Key(engine::KeyCode key) {
    engine::InputFeed::KeyCodeEvent(key, true);
    Frames(1);
    engine::InputFeed::KeyCodeEvent(key, false);
    Frames(1);
  }

  engine::HeadlessInputHost host;
  engine::ui::InputField* field = nullptr;
};

TEST_F(PlayerUsernameFieldTest, TheFieldStoresWhatIsTypedMadeSafeAndShowsTheStoredName) {
  EXPECT_EQ(field->text(), "Dash");
  struct Case {
    const char* typed;
    int backspaces;
    const char* stored;  // empty: a guest name
  };
  const Case cases[] = {
      {"Zo\xC3\xAB the Quick", 0, "Zo\xC3\xAB the Quick"},
      // The control character goes as it is typed, the emoji when stored,
      // and the field keeps 16 characters.
      {"Ali\x01\xF0\x9F\x98\x80"
       "ce Longer Than Sixteen",
       0, "Alice Longer Th"},
      {"  Bo  ", 0, "Bo"},
      {"Cy", 2, ""},  // typed, then all deleted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.typed, c.backspaces);
    EXPECT_FALSE(field->isFocused());
    const std::string stored = Stored();
    if (*c.stored) {
      EXPECT_EQ(stored, c.stored);
    } else {
      ASSERT_EQ(stored.size(), 10u);
      EXPECT_EQ(stored.rfind("Guest ", 0), 0u) << stored;
    }
    EXPECT_EQ(field->text(), stored) << "the field shows what was stored";
  }

  // A tap with nothing typed keeps the name; the race then carries it.
  Type("");
  const std::string kept = Stored();
  EXPECT_EQ(field->text(), kept);
  Type("Ana");
  GameFramework::Game::Instance()->GameStart();
  Frames(3);
  const Stepdash::Player* main = Stepdash::PlayerManager::Instance()->MainPlayer();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->username->Value(), "Ana");
}

TEST_F(PlayerUsernameFieldTest, TheTouchAreaIsAtLeastAsWideAsAGuestName) {
  struct Case {
    const char* master;
    const char* slave;
  };
  const Case cases[] = {
      {"", "Guest 1234"},
      {"Bo", "Guest 1234"},
      {"Guest 12345", "Guest 12345"},
      {"ABCDEFGHIJ", "Guest 1234"},  // as long: the minimum
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
       "\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
       "\xA9"},  // 11 characters
  };
  for (const Case& c : cases)
    EXPECT_EQ(Stepdash::PlayerUsernameField_ClickBoundingBox::SlaveTextFor(c.master, "Guest 1234"),
              c.slave)
        << c.master;

  // On the cover a short name leaves a guest name's width; a long one widens it.
  const float shortWidth = field->GetComponent<engine::ui::RectTransform>()->sizeDelta.x;
  Type("WWWWWWWWWWWWWWWW");
  Frames(2);
  const float longWidth = field->GetComponent<engine::ui::RectTransform>()->sizeDelta.x;
  EXPECT_GT(longWidth, shortWidth + 100);
  Type("Bo");
  Frames(2);
  EXPECT_FLOAT_EQ(field->GetComponent<engine::ui::RectTransform>()->sizeDelta.x, shortWidth);
}

}  // namespace
}  // namespace standings_test
