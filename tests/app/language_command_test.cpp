// The language of a run: chosen on the command line for one run, or in the
// options panel (tapped by name in the real binary) for the next launches.

#include <gtest/gtest.h>

#include <string>

#include "support/binary_fixture.h"

namespace app_test {
namespace {

class LanguageCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  // A short headless run on the cover that writes the interface tree.
  int Play(const std::string& more = "") {
    return RunStepdash(
        "play --headless --frames 60 --fixed-dt 0.02 --privacy-management off --ui-tree " + dir +
        "/tree.json " + more);
  }
  std::string Stored(const std::string& key) {
    RunStepdash("prefs get " + key, "value.txt");
    return Read("value.txt");
  }
  bool Shows(const std::string& text) const {
    return Read("tree.json").find("\"" + text + "\"") != std::string::npos;
  }
};

TEST_F(LanguageCommandTest, ARunsLanguageShowsOnTheCoverAndIsNotStored) {
  struct Case {
    const char* code;
    const char* prompt;
  };
  const Case cases[] = {{"ja", "タップでスタート"},
                        {"de", "Tippen zum Spielen"},
                        {"pt-BR", "Toque para jogar"},
                        {"en-GB", "Tap to play"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(Play(std::string("--language ") + c.code), 0) << Read("err.txt");
    EXPECT_TRUE(Shows(c.prompt));
  }
  ASSERT_EQ(Play(), 0) << Read("err.txt");
  EXPECT_TRUE(Shows("Tap to play")) << "the runs' languages were stored";
  EXPECT_EQ(RunStepdash("prefs get SelectedLanguageCode", "value.txt"), 1) << Read("value.txt");
}

TEST_F(LanguageCommandTest, AnUnknownLanguageIsRefusedWithTheKnownOnes) {
  for (const char* command : {"play --headless --frames 1", "race --headless"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(RunStepdash(std::string(command) + " --language ../x"), 2);
    EXPECT_NE(Read("err.txt").find("--language: unknown language '../x' (known: en-GB, fr, de, "
                                   "es, pt-BR, ru, ja)"),
              std::string::npos)
        << Read("err.txt");
  }
}

TEST_F(LanguageCommandTest, TheOptionsRowStoresTheNextLanguageForTheNextLaunch) {
  Write("taps.json",
        R"([{"time": 0.4, "tap": "OptionsButton"}, {"time": 0.8, "tap": "Language"}])");
  ASSERT_EQ(Play("--input " + dir + "/taps.json"), 0) << Read("err.txt");
  EXPECT_EQ(Stored("SelectedLanguageCode"), "\"fr\"\n");
  // The tap rewrote the screen at once: the panel's own row speaks French.
  EXPECT_TRUE(Shows("Langue")) << Read("tree.json");
  EXPECT_TRUE(Shows("Français"));

  ASSERT_EQ(Play(), 0) << Read("err.txt");
  EXPECT_TRUE(Shows("Touchez pour jouer")) << "the next launch forgot the choice";
}

TEST_F(LanguageCommandTest, AStoredCodeThatIsNotOfferedStartsInTheDefaultLanguage) {
  ASSERT_EQ(RunStepdash("prefs set SelectedLanguageCode ../../assets --string"), 0)
      << Read("err.txt");
  ASSERT_EQ(Play(), 0) << Read("err.txt");
  EXPECT_TRUE(Shows("Tap to play")) << Read("tree.json");
  // Refused, not corrected behind the player's back: only a choice stores.
  EXPECT_EQ(Stored("SelectedLanguageCode"), "\"../../assets\"\n");
}

}  // namespace
}  // namespace app_test
