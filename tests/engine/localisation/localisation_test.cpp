/*
 * Writes small XML string tables to disk and checks which text Localisation returns for an
 * identifier, a language and the current selection. A lookup tries the language asked for, then
 * the default language, and finally gives back the identifier itself. The tests also capture the
 * log, because a table that is broken, duplicated or absent is reported there while lookups keep
 * working. Localisation is used through static calls, so selection and loaded tables are shared
 * state, and the tables have to be on disk before the first lookup that needs them. The last test
 * covers placeholder formatting, which needs no tables.
 */
#include "engine/localisation/localisation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/string_tables_fixture.h"

namespace {

using engine::Localisation;
using engine::LogLevel;

// Gives each test an en-GB table with two texts and a fr table with only "play". The gap at "best"
// in fr is what makes the fallback to en-GB visible, so adding it there would defeat several
// tests.
class LocalisationTest : public testing_support::StringTablesTest {
 protected:
  void SetUp() override {
    StringTablesTest::SetUp();
    WriteTable("en-GB", "game.xml",
               "<Strings>\n"
               "  <String id=\"play\">Tap to play</String>\n"
               "  <String id=\"best\">Best</String>\n"
               "</Strings>\n");
    WriteTable("fr", "game.xml",
               "<Strings>\n"
               "  <String id=\"play\">Touchez pour jouer</String>\n"
               "</Strings>\n");
  }
};

// The three lookups walk the whole chain: "play" is found in fr, "best" only in en-GB, and
// "nowhere" in neither.
TEST_F(LocalisationTest, ASelectedLanguageFallsBackToTheDefaultThenToTheIdentifier) {
  Localisation::SetSelectedLanguageCode("fr");
  EXPECT_EQ(Localisation::GetString("play"), "Touchez pour jouer");
  EXPECT_EQ(Localisation::GetString("best"), "Best");
  EXPECT_EQ(Localisation::GetString("nowhere"), "nowhere");
  // Asked in the default language itself, a missing text is the identifier.
  EXPECT_EQ(Localisation::GetString("nowhere", "en-GB"), "nowhere");
}

TEST_F(LocalisationTest, WithoutAnySelectionBothCodesAreTheInitialDefault) {
  EXPECT_EQ(Localisation::SelectedLanguageCode(), "en-GB");
  EXPECT_EQ(Localisation::DefaultLanguageCode(), "en-GB");
  EXPECT_EQ(Localisation::GetString("play"), "Tap to play");
  // Overriding the default does not select it: the selection still reads the initial code.
  Localisation::SetDefaultLanguageCode("fr");
  EXPECT_EQ(Localisation::DefaultLanguageCode(), "fr");
  EXPECT_EQ(Localisation::SelectedLanguageCode(), "en-GB");
}

TEST_F(LocalisationTest, TheChangeIsAnnouncedOnlyWhenTheCodeReallyChanges) {
  int changes = 0;
  // The handler counts through a reference to changes. Being declared later, the subscription is
  // destroyed first and cannot outlive the counter.
  engine::Subscription watch(Localisation::onSelectedLanguageChange, [&] { ++changes; });
  Localisation::SetSelectedLanguageCode("en-GB");  // what the lookups used already
  EXPECT_EQ(changes, 0);
  // Two calls but one change of code, so the count goes from 0 to 1 and stays there.
  Localisation::SetSelectedLanguageCode("fr");
  Localisation::SetSelectedLanguageCode("fr");
  EXPECT_EQ(changes, 1);
}

TEST_F(LocalisationTest, ACodeThatIsNotAPlainNameNeverReadsAFileOutsideTheTables) {
  // A table a walk out of the tables' folder would find.
  WriteTable("../secret", "t.xml", "<Strings><String id=\"best\">leaked</String></Strings>");
  // The same text inside the tables' folder under a plain name. If either copy were picked up for
  // one of the codes below, "best" would read "leaked".
  WriteTable("secret", "t.xml", "<Strings><String id=\"best\">leaked</String></Strings>");
  for (const std::string code : {"../secret", "fr/../../secret", "/etc", "..", ""}) {
    SCOPED_TRACE(code);
    // Created anew for each code, so the count below covers that code alone.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(Localisation::IsPlainLanguageCode(code));
    EXPECT_TRUE(Localisation::Table(code).textById.empty());
    EXPECT_EQ(Localisation::GetString("best", code), "Best");  // the default's text
    // One warning in total, although the code was passed to three calls above.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not a language code"), 1);
  }
  EXPECT_TRUE(Localisation::IsPlainLanguageCode("pt-BR"));
}

// One faulty b.xml, with the log level and the message fragments it must produce. Each fragment
// has to turn up exactly once.
struct BrokenTable {
  const char* name;
  const char* xml;
  LogLevel level;
  std::vector<std::string> fragments;
};

TEST_F(LocalisationTest, ABrokenTableIsSkippedWithItsFileAndLineAndTheRestStillWorks) {
  const std::vector<BrokenTable> cases = {
      {"no id",
       "<Strings>\n  <String>lost</String>\n  <String id=\"\">lost</String>\n</Strings>",
       LogLevel::Warning,
       {"strings/de/b.xml:2: a String without an id", "strings/de/b.xml:3: a String without"}},
      {"malformed",
       "<Strings>\n  <String id=\"x\">lost</Strin>\n</Strings>",
       LogLevel::Error,
       {"Error parsing : strings/de/b.xmlMsg : ", "(strings/de/b.xml:2)"}},
      {"empty", "", LogLevel::Error, {"Error parsing : strings/de/b.xmlMsg : No document element"}},
      {"not xml", "\x01\x02 binary", LogLevel::Error, {"Error parsing : strings/de/b.xml"}},
  };
  for (const BrokenTable& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases reuse the language de and the same file names, and each expects its own messages,
    // so what was loaded for the previous case has to be dropped before the files are rewritten.
    Localisation::Reset();
    WriteTable("de", "a.xml", "<Strings><String id=\"play\">Tippen zum Spielen</String></Strings>");
    WriteTable("de", "b.xml", c.xml);
    engine::ScopedLogCapture log;
    // The sound a.xml beside the broken file still supplies its text.
    EXPECT_EQ(Localisation::GetString("play", "de"), "Tippen zum Spielen");
    // In the malformed case "x" stands in the element that fails to parse. Its text must not be
    // kept, so the identifier comes back.
    EXPECT_EQ(Localisation::GetString("x", "de"), "x");
    EXPECT_EQ(Localisation::GetString("play", "fr"), "Touchez pour jouer");
    for (const std::string& fragment : c.fragments)
      EXPECT_EQ(log.Count(c.level, fragment), 1) << fragment;
  }
}

// The repeat is in a second file of the same language, so identifiers are unique per language and
// not per file. game.xml supplies "play" first, and more.xml still contributes "best", which now
// wins over the en-GB text.
TEST_F(LocalisationTest, ADuplicateIdentifierKeepsTheFirstTranslationAndSaysSoOnce) {
  WriteTable("fr", "more.xml",
             "<Strings>\n"
             "  <String id=\"best\">Record</String>\n"
             "  <String id=\"play\">Jouer</String>\n"
             "</Strings>\n");
  engine::ScopedLogCapture log;
  EXPECT_EQ(Localisation::GetString("play", "fr"), "Touchez pour jouer");
  EXPECT_EQ(Localisation::GetString("best", "fr"), "Record");
  EXPECT_EQ(Localisation::GetString("play", "fr"), "Touchez pour jouer");
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "The translation for play in fr Already exist : Touchez pour jouer\n"
                      "The new translation : Jouer will be ignored. (strings/fr/more.xml:3)"),
            1);
}

TEST_F(LocalisationTest, ADuplicatedLongParagraphKeepsTheFirstWholeAndQuotesItShort) {
  // The two texts differ only by a final y, so comparing with the full 3000 characters proves that
  // the first was kept uncut.
  const std::string paragraph(3000, 'x');
  WriteTable("fr", "long.xml",
             "<Strings><String id=\"tips\">" + paragraph + "</String><String id=\"tips\">" +
                 paragraph + "y</String></Strings>");
  engine::ScopedLogCapture log;
  EXPECT_EQ(Localisation::GetString("tips", "fr"), paragraph);
  const std::vector<engine::CaptureLogSink::Line> lines = log.sink().Lines();
  // Has to be an ASSERT, since the checks after it index lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].message.find("The translation for tips in fr Already exist : xxx"),
            std::string::npos);
  EXPECT_NE(lines[0].message.find("(strings/fr/long.xml:1)"), std::string::npos);
  // Two paragraphs of 3000 characters cannot fit in 300, so both quotes must have been shortened.
  EXPECT_LT(lines[0].message.size(), 300u) << lines[0].message.substr(0, 300);
}

TEST_F(LocalisationTest, ALanguageWithoutTablesShowsTheDefaultLanguage) {
  engine::ScopedLogCapture log;
  Localisation::SetSelectedLanguageCode("ja");
  EXPECT_EQ(Localisation::GetString("play"), "Tap to play");
  EXPECT_EQ(Localisation::GetString("best"), "Best");
  // Two lookups fell back, but the absent language is reported once.
  EXPECT_EQ(log.Count(LogLevel::Warning, "no string table for \"ja\""), 1);
  // Selecting ja does not add it to the list, which names only languages that have tables.
  EXPECT_EQ(Localisation::ShippedLanguageCodes(), (std::vector<std::string>{"en-GB", "fr"}));
}

TEST(FormatLocalisedTest, PlacesTheArgumentsWhereTheTranslationWantsThem) {
  struct Case {
    const char* format;
    std::vector<std::string> arguments;
    const char* expected;
  };
  // The number in braces is an index into the arguments, so a translation may reorder or repeat
  // them. With one argument only {0} is valid: {2}, empty braces, a name in braces and an unclosed
  // brace all stay as written.
  const Case cases[] = {
      {"Level {0}", {"07"}, "Level 07"}, {"{1} / {0}", {"a", "b"}, "b / a"},
      {"{0}{0}", {"x"}, "xx"},           {"{2} left as written", {"x"}, "{2} left as written"},
      {"{} {x} {", {"x"}, "{} {x} {"},   {"レベル {0}", {"12"}, "レベル 12"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::FormatLocalised(c.format, c.arguments), c.expected);
}

}  // namespace
