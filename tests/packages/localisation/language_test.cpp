/*
 * Checks which language a launch settles on, when that choice is stored, and how shown text
 * follows it. The fixture writes three small string tables. A test then calls NextLaunch for fresh
 * statics and a device language, may plant a stored or run code, and calls MakeLanguage, which
 * wakes the component that makes the choice. That order matters, because the choice is made on
 * waking. Results are read from the component, the Localisation lookup and the key-value store,
 * which have to agree. ApplyCase is checked separately, without the fixture.
 */
#include "packages/localisation/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/localisation/localisation.h"
#include "engine/platform/system_language.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "packages/localisation/localised_ui_text.h"
#include "support/string_tables_fixture.h"

namespace {

using engine::KeyValueStore;
using engine::Localisation;
using engine::SystemLanguage;
using packages::localisation::Language;
using packages::localisation::LanguageDefinition;

// The tests read and plant the stored choice through this key directly, so it must be the same key
// that Language uses.
constexpr const char* kKey = "SelectedLanguageCode";

class LanguageTest : public testing_support::StringTablesTest {
 protected:
  void SetUp() override {
    StringTablesTest::SetUp();
    // The fr and ja tables leave out "best", which gives those languages a string to miss.
    WriteTable("en-GB", "t.xml",
               "<Strings><String id=\"play\">Tap to play</String>"
               "<String id=\"best\">Best</String></Strings>");
    WriteTable("fr", "t.xml", "<Strings><String id=\"play\">Touchez pour jouer</String></Strings>");
    WriteTable("ja", "t.xml", "<Strings><String id=\"play\">タップでスタート</String></Strings>");
  }
  // The scene's Language, made as the scene makes it.
  Language* MakeLanguage() {
    // Made asleep and woken once its designer values are in, as a scene does.
    engine::GameObject* go = engine::GameObject::Create("Language");
    go->SetActive(false);
    auto* language = go->AddComponent<Language>();
    // NextLanguageCode is expected to step through this list in order, so reordering it changes
    // the result of the options row test. The tests also expect en-GB to act as the default.
    language->supportedLanguages = {{SystemLanguage::English, "en-GB", false, false, "English"},
                                    {SystemLanguage::French, "fr", false, false, "Français"},
                                    {SystemLanguage::Japanese, "ja", false, false, "日本語"}};
    go->SetActive(true);
    return language;
  }

  // The next launch: engine statics and the string lookup start again.
  void NextLaunch(std::optional<SystemLanguage> device) {
    // The override goes in last, on fresh statics, and is in place when MakeLanguage wakes the
    // component. Stored values are expected to survive this call, which is how a choice reaches
    // the next launch.
    Relaunch();
    Localisation::Reset();
    engine::SystemLanguages::SetOverride(device);
  }
};

TEST_F(LanguageTest, TheDevicesLanguageIsUsedWhenSupportedElseTheDefaultAndNothingIsStored) {
  struct Case {
    std::optional<SystemLanguage> device;
    const char* code;
    const char* play;
  };
  // Korean is a real device language that the list does not offer, and Unknown is no language at
  // all; both have to end at en-GB.
  const Case cases[] = {
      {SystemLanguage::French, "fr", "Touchez pour jouer"},
      {SystemLanguage::Japanese, "ja", "タップでスタート"},
      {SystemLanguage::Korean, "en-GB", "Tap to play"},
      {SystemLanguage::Unknown, "en-GB", "Tap to play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    NextLaunch(c.device);
    Language* language = MakeLanguage();
    EXPECT_EQ(language->SelectedLanguageCode(), c.code);
    EXPECT_EQ(Localisation::SelectedLanguageCode(), c.code);
    EXPECT_EQ(Localisation::DefaultLanguageCode(), "en-GB");
    EXPECT_EQ(Localisation::GetString("play"), c.play);
    // The missing "best" falls back to English in every language.
    EXPECT_EQ(Localisation::GetString("best"), "Best");
    EXPECT_FALSE(KeyValueStore::HasKey(kKey));
  }
}

TEST_F(LanguageTest, ThePlayersChoiceIsStoredAndOutlivesTheDevicesLanguage) {
  NextLaunch(SystemLanguage::French);
  int changes = 0;
  // The watch must exist before MakeLanguage, because waking the component raises the first
  // change. Subscribed later, it would count 1 instead of 2.
  engine::Subscription watch(Language::onLanguageChange, [&] { ++changes; });
  Language* language = MakeLanguage();
  language->SetSelectedLanguageCode("ja");
  EXPECT_EQ(KeyValueStore::GetString(kKey), "ja");
  EXPECT_EQ(Localisation::GetString("play"), "タップでスタート");
  EXPECT_EQ(changes, 2);  // the start, then the player's choice

  NextLaunch(SystemLanguage::French);
  EXPECT_EQ(MakeLanguage()->SelectedLanguageCode(), "ja");
}

TEST_F(LanguageTest, AStoredCodeTheGameDoesNotOfferIsRefused) {
  for (const std::string stored : {"../x", "../../etc/passwd", "de", "Undefined"}) {
    SCOPED_TRACE(stored);
    NextLaunch(SystemLanguage::French);
    KeyValueStore::SetString(kKey, stored);
    // The capture starts before the component wakes, and the count is taken before the second
    // refusal below, so exactly the one warning from the start is expected.
    engine::ScopedLogCapture log;
    Language* language = MakeLanguage();
    EXPECT_EQ(language->SelectedLanguageCode(), "fr");
    EXPECT_EQ(Localisation::SelectedLanguageCode(), "fr");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is not offered"), 1);
    // Setting one is refused the same way and leaves the choice alone.
    language->SetSelectedLanguageCode(stored);
    EXPECT_EQ(language->SelectedLanguageCode(), "fr");
    // Neither refusal erases or overwrites what was stored; the bad code is only passed over.
    EXPECT_EQ(KeyValueStore::GetString(kKey), stored);
  }
}

TEST_F(LanguageTest, ARunsLanguageWinsOverTheStoredOneWithoutBeingStored) {
  NextLaunch(SystemLanguage::English);
  KeyValueStore::SetString(kKey, "fr");
  // Three sources disagree here: the run code says ja, the store fr and the device English. The
  // run code has to win, and the stored fr must come through untouched.
  Language::SetRunLanguageCode("ja");
  EXPECT_EQ(MakeLanguage()->SelectedLanguageCode(), "ja");
  EXPECT_EQ(KeyValueStore::GetString(kKey), "fr");
}

TEST_F(LanguageTest, TheOptionsRowWalksThroughTheOfferedLanguagesInOrder) {
  NextLaunch(SystemLanguage::English);
  Language* language = MakeLanguage();
  std::vector<std::string> seen;
  // Four steps over three languages show the wrap: from en-GB to fr, to ja, back to en-GB, and on
  // to fr.
  for (int i = 0; i < 4; ++i) {
    language->SetSelectedLanguageCode(language->NextLanguageCode());
    seen.push_back(language->SelectedLanguageCode());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"fr", "ja", "en-GB", "fr"}));
}

TEST_F(LanguageTest, ALabelFillsItselfAndFollowsAChangeOfLanguage) {
  NextLaunch(SystemLanguage::English);
  Language* language = MakeLanguage();
  auto* go = engine::GameObject::Create("Label");
  go->SetActive(false);
  auto* text = go->AddComponent<engine::ui::Text>();
  auto* localised = go->AddComponent<packages::localisation::LocalisedUIText>();
  localised->localisedText.localisationID = "play";
  localised->prefix = "> ";
  localised->suffixe = "!";
  localised->caseMode = packages::localisation::ECaseMode::Upper;
  go->SetActive(true);
  EXPECT_EQ(text->text, "> TAP TO PLAY!");
  language->SetSelectedLanguageCode("fr");
  // No frame runs after the change, so the label has to refresh within the SetSelectedLanguageCode
  // call itself.
  EXPECT_EQ(text->text, "> TOUCHEZ POUR JOUER!");
}

TEST(ApplyCaseTest, ChangesTheLettersOfTheGamesLanguagesAndLeavesTheRest) {
  using packages::localisation::ApplyCase;
  using packages::localisation::ECaseMode;
  struct Case {
    const char* text;
    ECaseMode mode;
    const char* expected;
  };
  // Ё and ё lie outside the continuous А-Я and а-я ranges of Unicode, so a plain range shift would
  // miss them. The last text ends in a UTF-8 lead byte with no second byte; that byte has to come
  // out unchanged while "cut" is still raised.
  const Case cases[] = {
      {"Tap to play", ECaseMode::Upper, "TAP TO PLAY"},
      {"Réessayer à 5 s", ECaseMode::Upper, "RÉESSAYER À 5 S"},
      {"Spiel über", ECaseMode::Upper, "SPIEL ÜBER"},
      {"Niño ç", ECaseMode::Upper, "NIÑO Ç"},
      {"Łódź", ECaseMode::Upper, "ŁÓDŹ"},
      {"Игра окончена, ёж", ECaseMode::Upper, "ИГРА ОКОНЧЕНА, ЁЖ"},
      {"ИГРА ЁЖ", ECaseMode::Lower, "игра ёж"},
      {"ÉTÉ ŁÓDŹ", ECaseMode::Lower, "été łódź"},
      {"ゲームオーバー 1位", ECaseMode::Upper, "ゲームオーバー 1位"},
      {"As Is", ECaseMode::AsIs, "As Is"},
      {"cut \xC3", ECaseMode::Upper, "CUT \xC3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyCase(c.text, c.mode), c.expected) << c.text;
}

}  // namespace
