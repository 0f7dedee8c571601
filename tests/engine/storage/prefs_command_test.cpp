/*
 * Runs the prefs subcommand inside the test process through app::Run and checks its exit code,
 * output and error text. The helper builds the arguments, points the command at a data folder
 * inside the fixture's temporary directory and captures both streams. Exit codes tell the outcomes
 * apart: 0 for success, 1 for a missing key, 2 for a usage error. One test also opens the store
 * directly to compare what was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "engine/storage/store_fixture.h"

namespace {

using storage_test::StoreTest;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class PrefsCommandTest : public StoreTest {
 protected:
  Outcome Prefs(std::vector<std::string> words) {
    std::vector<std::string> all = {"stepdash", "--data-dir", dir + "/data", "prefs"};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // The pointers are taken only once the list is complete, since inserting words can move the
    // strings and leave earlier pointers dangling.
    for (std::string& word : all) argv.push_back(word.data());
    std::ostringstream out;
    std::ostringstream err;
    int code = app::Run(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
  }
};

TEST_F(PrefsCommandTest, SetGetListAndDelete) {
  // --string is accepted after the value or before the key, and the second Mute must replace the
  // first.
  const std::vector<std::vector<std::string>> sets = {
      {"set", "SimpleGame_Level", "7"},
      {"set", "MoneyManager_Money_Gem", "-15"},
      {"set", "PlayerUsername", "Dash \"the\"\tRacer", "--string"},
      {"set", "--string", "SelectedLanguageCode", "42"},
      {"set", "Mute", "0"},
      {"set", "Mute", "1"},
  };
  for (const auto& words : sets) {
    Outcome o = Prefs(words);
    EXPECT_EQ(o.code, 0) << words[1] << ": " << o.err;
  }

  EXPECT_EQ(Prefs({"get", "SimpleGame_Level"}).out, "7\n");
  EXPECT_EQ(Prefs({"get", "SelectedLanguageCode"}).out, "\"42\"\n");
  // Keys come out sorted, not in the order they were set. Tabs inside strings are escaped, so a
  // raw tab only separates key from value.
  EXPECT_EQ(Prefs({"list"}).out,
            "MoneyManager_Money_Gem\t-15\n"
            "Mute\t1\n"
            "PlayerUsername\t\"Dash \\\"the\\\"\\tRacer\"\n"
            "SelectedLanguageCode\t\"42\"\n"
            "SimpleGame_Level\t7\n");

  EXPECT_EQ(Prefs({"delete", "Mute"}).code, 0);
  Outcome gone = Prefs({"get", "Mute"});
  EXPECT_EQ(gone.code, 1);
  EXPECT_NE(gone.err.find("no key 'Mute'"), std::string::npos) << gone.err;
  EXPECT_EQ(gone.out, "");

  // The command writes the very file the game reads.
  ASSERT_TRUE(engine::KeyValueStore::Open(dir + "/data/" + engine::KeyValueStore::kFileName));
  EXPECT_EQ(engine::KeyValueStore::GetInt("MoneyManager_Money_Gem"), -15);
  EXPECT_EQ(engine::KeyValueStore::GetString("PlayerUsername"), "Dash \"the\"\tRacer");
}

TEST_F(PrefsCommandTest, UsageErrorsExitTwoAndTouchNoFile) {
  // 2147483648 is one more than a 32-bit int holds. The last case is a complete set but for its
  // unknown flag, so it must fail before anything is written.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"clear"},
      {"list", "extra"},
      {"list", "--string"},
      {"get"},
      {"get", "A", "B"},
      {"delete"},
      {"set", "A"},
      {"set", "A", "abc"},
      {"set", "A", "1.5"},
      {"set", "A", "2147483648"},
      {"set", "A", "1", "--json"},
  };
  for (const auto& words : cases) {
    Outcome o = Prefs(words);
    std::string shown =
        words.empty() ? "(nothing)" : words[0] + (words.size() > 1 ? " " + words[1] : "");
    EXPECT_EQ(o.code, 2) << shown;
    EXPECT_NE(o.err.find("usage:"), std::string::npos) << shown;
  }
  EXPECT_NE(Prefs({"set", "A", "abc"}).err.find("--string"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir + "/data/" + engine::KeyValueStore::kFileName));
}

TEST_F(PrefsCommandTest, MissingKeysExitOne) {
  // Nothing has been set in this folder, so an absent store must answer like an absent key.
  for (const char* action : {"get", "delete"}) {
    Outcome o = Prefs({action, "Nothing"});
    EXPECT_EQ(o.code, 1) << action;
    EXPECT_NE(o.err.find("no key 'Nothing'"), std::string::npos) << o.err;
  }
}

}  // namespace
