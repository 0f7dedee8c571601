/*
 * Checks how a typed name is cleaned to what can be shown, how a names text is split, and how the
 * player's and the opponents' names are then stored, generated or drawn. The cleaning and
 * splitting tests call plain functions and need no store. The store tests share a fixture that
 * resets the engine, then opens a key-value store at its path, since a player's name is read from
 * and written to that store.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/text_resource.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_fixture.h"
#include "standings/username_manager.h"
#include "standings/username_text.h"
#include "support/engine_fixture.h"

namespace standings_test {
namespace {

using Stepdash::UsernameManager;
namespace UsernameText = Stepdash::UsernameText;

struct CleanCase {
  const char* typed;
  const char* kept;
};

TEST(UsernameText, ATypedNameKeepsWhatTheInterfaceCanShowAndNoMore) {
  // In the malformed case C3 announces a second byte, but 28 is a plain "(", so C3 goes and the
  // bracket stays; ED A0 80 encodes a surrogate and goes whole. That literal is split before
  // "Byte" because B is a hex digit and would be read into the \x80 escape. In the trailing space
  // case the first 16 characters end in a space, which leaves 15.
  const CleanCase cases[] = {
      {"Dash", "Dash"},
      {"  Zoë   the  Quick ", "Zoë the Quick"},
      {"Ab\tc\nd\re\x7f", "Abcde"},                              // control characters
      {"Ace\xF0\x9F\x8F\x86\xE2\x9D\xA4\xEF\xB8\x8F!", "Ace!"},  // emoji and their selector
      {"Max\xE2\x80\xAEkcab", "Maxkcab"},                        // a direction override
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D Sam", "Sam"},           // right-to-left letters
      {"Bad\xC3\x28\xED\xA0\x80"
       "Byte",
       "Bad(Byte"},                                   // malformed and surrogate bytes
      {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOP"},  // 16 characters
      {"ééééééééééééééééé", "éééééééééééééééé"},      // whole characters, not bytes
      {"abcdefghijklmno pq", "abcdefghijklmno"},      // no trailing space at the cut
      {"<b>'; DROP\"", "<b>'; DROP\""},               // kept as typed; shown as text, stored bound
      {" \t\n", ""},
  };
  for (const CleanCase& c : cases) {
    EXPECT_EQ(UsernameText::CleanTyped(c.typed), c.kept) << c.typed;
    EXPECT_LE(UsernameText::CountCharacters(UsernameText::CleanTyped(c.typed)),
              UsernameText::kMaxCharacters);
  }
}

TEST(UsernameNames, TheNamesTextSplitsAtTabsAndLineFeedsWithoutBlankNames) {
  EXPECT_EQ(UsernameManager::SplitNames("Ada\tBo\nCy"),
            (std::vector<std::string>{"Ada", "Bo", "Cy"}));
  EXPECT_EQ(UsernameManager::SplitNames("Ada\tBo\nCy\n"),
            (std::vector<std::string>{"Ada", "Bo", "Cy"}))
      << "a trailing line feed gives no empty name to draw";
  // Splitting gives "Ada\r", "\r", two spaces, "Bo " and empty pieces; trimming leaves two names
  // with something in them.
  EXPECT_EQ(UsernameManager::SplitNames("Ada\r\n\r\n  \nBo \t\t"),
            (std::vector<std::string>{"Ada", "Bo"}));
  EXPECT_TRUE(UsernameManager::SplitNames("").empty());
}

TEST(UsernameNames, TheShippedNamesAreManyVariedAndShowable) {
  const auto text = engine::TextResource::Load("bot_usernames.txt");
  ASSERT_TRUE(text.has_value());
  const std::vector<std::string> names = UsernameManager::SplitNames(*text);
  const std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_GE(distinct.size(), 60u);
  EXPECT_EQ(distinct.size(), names.size()) << "no name twice";
  // Cleaning must change nothing, so a shipped name with a doubled space or more than 16
  // characters fails here.
  for (const std::string& name : names) EXPECT_EQ(UsernameText::CleanTyped(name), name);
}

class UsernameStoreTest : public storage_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    testing_support::ResetEngine();
    ASSERT_TRUE(engine::KeyValueStore::Open(path));
  }
  void TearDown() override {
    testing_support::ResetEngine();
    StoreTest::TearDown();
  }
};

TEST_F(UsernameStoreTest, AnEmptyNameBecomesAStoredGuestNameAndATypedNameSurvivesTheNextLaunch) {
  int changes = 0;
  // The event is static and the lambda refers to a local, so the subscription must be gone before
  // a later test changes the name.
  UsernameManager::onPlayerUsernameChange.Subscribe([&] { ++changes; });
  const std::string first = UsernameManager::PlayerUsername();
  // "Guest " is 6 characters and the number 4; with the range below, all four must be digits.
  ASSERT_EQ(first.size(), 10u) << first;
  EXPECT_EQ(first.rfind("Guest ", 0), 0u);
  const int digits = std::stoi(first.substr(6));
  EXPECT_GE(digits, 1000);
  EXPECT_LE(digits, 9999);
  EXPECT_EQ(UsernameManager::PlayerUsername(), first) << "generated once, then read back";
  EXPECT_EQ(changes, 0) << "reading a first name is no change of name";

  UsernameManager::SetPlayerUsername("  Dash\x01 \xF0\x9F\x9A\x80");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(engine::KeyValueStore::GetString("PlayerUsername"), "Dash");
  // Reopening the same path stands for the next launch, so the name has to have reached the file.
  engine::KeyValueStore::Close();
  ASSERT_TRUE(engine::KeyValueStore::Open(path));
  EXPECT_EQ(UsernameManager::PlayerUsername(), "Dash");

  UsernameManager::SetPlayerUsername("\xF0\x9F\x9A\x80");
  // Read straight from the store, because asking PlayerUsername() could itself generate the guest
  // name and hide that setting it did not.
  const std::string replaced = engine::KeyValueStore::GetString("PlayerUsername");
  EXPECT_EQ(replaced.rfind("Guest ", 0), 0u)
      << "a name of nothing showable is a fresh guest name: " << replaced;
}

TEST_F(UsernameStoreTest, OpponentsDrawFromTheListOrGetGuestNamesWithoutOne) {
  engine::Random::InitState(5);
  engine::GameObject* object = engine::GameObject::Create("Names");
  // Kept inactive until the text is set, so that activation finds it and splits it into the list.
  object->SetActive(false);
  auto* names = object->AddComponent<UsernameManager>();
  names->botsUsernames = "Ada\nBo\n\nCy\n";
  object->SetActive(true);
  ASSERT_EQ(names->botsUsernamesList.size(), 3u);
  std::set<std::string> drawn;
  // With 60 draws from three names a missing one is very unlikely, and the fixed seed makes the
  // draws repeatable.
  for (int i = 0; i < 60; ++i) drawn.insert(names->RandomBotUsername());
  EXPECT_EQ(drawn, (std::set<std::string>{"Ada", "Bo", "Cy"}));

  names->botsUsernamesList.clear();
  engine::ScopedLogCapture log;
  const std::string fallback = names->RandomBotUsername();
  EXPECT_EQ(fallback.rfind("Guest ", 0), 0u) << fallback;
  EXPECT_TRUE(log.Contains("UsernameManager : RandomBotUsername : no names"));
}

}  // namespace
}  // namespace standings_test
