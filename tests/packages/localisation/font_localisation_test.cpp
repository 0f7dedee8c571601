/*
 * Checks how a change of language reaches the fonts: which face replaces which, and what a
 * localised sign in the scene then shows. The fixture writes small string tables and builds a
 * Language, a FontLocalisation and signs, each asleep until its fields are filled. Selecting a
 * code on Language then drives the rest: FontLocalisation matches faces by their place in the
 * reference language's list, and signs take over words, face, size, style and case. The last tests
 * cover a second FontLocalisation and the component that holds a text in its case.
 */
#include "packages/localisation/font_localisation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/localisation/localisation.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/font.h"
#include "packages/localisation/language.h"
#include "packages/localisation/localised_text_mesh.h"
#include "support/string_tables_fixture.h"

namespace {

using engine::SystemLanguage;
using engine::ui::Font;
using engine::ui::FontStyle;
using packages::localisation::ECaseMode;
using packages::localisation::FontLocalisation;
using packages::localisation::Language;
using packages::localisation::LanguageFont;

// Offers makers for the objects a test needs; the order in which a test calls them matters, since
// a sign can be made before or after a Language exists.
class FontLocalisationTest : public testing_support::StringTablesTest {
 protected:
  void SetUp() override {
    StringTablesTest::SetUp();
    // Fixes the system language, so the starting language does not depend on the machine running
    // the test.
    engine::SystemLanguages::SetOverride(SystemLanguage::English);
    WriteTable("en-GB", "t.xml", "<Strings><String id=\"sign\">Finish</String></Strings>");
    WriteTable("ja", "t.xml", "<Strings><String id=\"sign\">ゴール</String></Strings>");
    WriteTable("fr", "t.xml", "<Strings><String id=\"sign\">Arrivée</String></Strings>");
  }

  // Made asleep and woken once their designer values are in, as a scene does.
  Language* MakeLanguage() {
    engine::GameObject* go = engine::GameObject::Create("Language");
    // With the object inactive, adding the component does not wake it yet; it would otherwise wake
    // with an empty language list.
    go->SetActive(false);
    auto* language = go->AddComponent<Language>();
    language->supportedLanguages = {{SystemLanguage::English, "en-GB", false, false, "English"},
                                    {SystemLanguage::French, "fr", false, false, "Français"},
                                    {SystemLanguage::German, "de", false, false, "Deutsch"},
                                    {SystemLanguage::Japanese, "ja", false, false, "日本語"}};
    go->SetActive(true);
    return language;
  }
  FontLocalisation* MakeFonts() {
    engine::GameObject* go = engine::GameObject::Create("FontLocalisation");
    go->SetActive(false);
    auto* fonts = go->AddComponent<FontLocalisation>();
    // The list under this code is the key to the others: a face is looked up here, and its
    // position picks the replacement.
    fonts->referenceLanguageCode = "en-GB";
    // An empty name stands for the game's own face, at position 0, with "Title.ttf" at position 1.
    // Japanese fills only position 0, and its 0.25 enlarges the text by a quarter.
    fonts->languageFonts = {
        {"en-GB", {{LanguageFont{}, LanguageFont{"Title.ttf"}}}},
        {"ja", {{LanguageFont{"Japanese.ttf", 0.25f, ECaseMode::Upper, FontStyle::Bold}}}},
        {"fallback", {{LanguageFont{"Fallback.ttf"}, LanguageFont{"FallbackTitle.ttf"}}}},
    };
    go->SetActive(true);
    return fonts;
  }
  // The face and size go in before the sign wakes, because they are the designer's values that
  // later languages are worked out from.
  engine::TextMesh* MakeSign(const std::string& font) {
    engine::GameObject* go = engine::GameObject::Create("Sign");
    go->SetActive(false);
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->font = font;
    mesh->characterSize = 2;
    go->AddComponent<packages::localisation::LocalisedTextMesh>()->localisedText.localisationID =
        "sign";
    go->SetActive(true);
    return mesh;
  }
};

TEST_F(FontLocalisationTest, EachReferenceFaceMapsToTheFaceOfTheSameRankInTheLanguage) {
  struct Case {
    const char* code;
    const char* gameFace;   // what the game's face becomes
    const char* titleFace;  // what "Title.ttf" becomes
  };
  // French has a string table but no font list, so it shows the fallback; each row checks both
  // reference faces.
  const Case cases[] = {
      {"en-GB", "", "Title.ttf"},
      // Japanese names one face: the second keeps its own.
      {"ja", "Japanese.ttf", "Title.ttf"},
      // A language without a scheme takes the fallback's.
      {"fr", "Fallback.ttf", "FallbackTitle.ttf"},
  };
  Language* language = MakeLanguage();
  FontLocalisation* fonts = MakeFonts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    language->SetSelectedLanguageCode(c.code);
    // A face outside the reference list gives null, so this one is checked before it is read
    // through.
    ASSERT_NE(fonts->CurrentFontOf(""), nullptr);
    EXPECT_EQ(fonts->CurrentFontOf("")->font, c.gameFace);
    EXPECT_EQ(fonts->CurrentFontOf("Title.ttf")->font, c.titleFace);
    EXPECT_EQ(fonts->CurrentFontOf("Unknown.ttf"), nullptr);
    EXPECT_EQ(Font::GameFaceSubstitute(), c.gameFace) << "the interface's labels follow it";
  }
}

TEST_F(FontLocalisationTest, ASignTakesTheLanguagesWordsFaceSizeStyleAndCase) {
  Language* language = MakeLanguage();
  MakeFonts();
  // Made after the Language and the fonts, so the sign is already localised on waking, with no
  // change of language needed.
  engine::TextMesh* sign = MakeSign("");
  EXPECT_EQ(sign->text, "Finish");
  EXPECT_EQ(sign->font, "");
  EXPECT_FLOAT_EQ(sign->characterSize, 2);

  language->SetSelectedLanguageCode("ja");
  EXPECT_EQ(sign->text, "ゴール");
  EXPECT_EQ(sign->font, "Japanese.ttf");
  // The designer's size grows by a quarter: 2 * (1 + 0.25) = 2.5.
  EXPECT_FLOAT_EQ(sign->characterSize, 2.5f);
  EXPECT_EQ(sign->fontStyle, FontStyle::Bold);
  // The test adds no TextMeshCase itself, so finding one shows that localising the sign put it
  // there.
  auto* textCase = sign->GetComponent<packages::localisation::TextMeshCase>();
  ASSERT_NE(textCase, nullptr);
  EXPECT_EQ(textCase->textCase, ECaseMode::Upper);

  // Back to English from what the designer set, not from the Japanese size.
  language->SetSelectedLanguageCode("en-GB");
  EXPECT_EQ(sign->text, "Finish");
  // English adds nothing to the size, so starting from the Japanese 2.5 would leave 2.5 here.
  EXPECT_FLOAT_EQ(sign->characterSize, 2);
  // The case component stays on the sign and is set back to AsIs, so the pointer taken above is
  // still good.
  EXPECT_EQ(textCase->textCase, ECaseMode::AsIs);
}

TEST_F(FontLocalisationTest, WithoutALanguageOrForAnUnnamedFaceASignKeepsItsOwn) {
  MakeFonts();
  // The code is set on the engine directly, without a Language object. Japanese does have a face
  // for "", yet the sign must not take it.
  engine::Localisation::SetSelectedLanguageCode("ja");
  engine::TextMesh* alone = MakeSign("");
  EXPECT_EQ(alone->font, "") << "no Language in the scene";
  MakeLanguage();
  // Now there is a Language, but the face is missing from the reference list, so it has no
  // position to map from.
  engine::TextMesh* unnamed = MakeSign("Unknown.ttf");
  EXPECT_EQ(unnamed->font, "Unknown.ttf");
  EXPECT_FLOAT_EQ(unnamed->characterSize, 2);
}

TEST_F(FontLocalisationTest, ASecondCopyGoesAndTheFirstOutlivesTheScene) {
  FontLocalisation* first = MakeFonts();
  engine::ScopedLogCapture log;
  MakeFonts();
  // After one frame the second object must be gone, so the lookup by name can find only the first.
  Frames(1);
  EXPECT_EQ(FontLocalisation::Instance(), first);
  EXPECT_EQ(engine::GameObject::Find("FontLocalisation"), first->gameObject());
}

TEST_F(FontLocalisationTest, TextMeshCaseKeepsWhatOthersWriteInItsCase) {
  auto* go = engine::GameObject::Create("Label");
  auto* mesh = go->AddComponent<engine::TextMesh>();
  // No font or language objects are needed: the component works alone on the mesh beside it.
  go->AddComponent<packages::localisation::TextMeshCase>()->textCase = ECaseMode::Upper;
  mesh->text = "ziel";
  // Text is a plain field that others write directly, so the case is applied on the next frame and
  // not at the moment of writing.
  Frames(1);
  EXPECT_EQ(mesh->text, "ZIEL");
  // Cyrillic letters take two bytes in UTF-8, so changing ASCII letters alone would leave this as
  // it is. The ё also lies 80 code points from its capital, where the other letters here lie 32
  // from theirs.
  mesh->text = "ещё раз";
  Frames(1);
  EXPECT_EQ(mesh->text, "ЕЩЁ РАЗ");
}

}  // namespace
