// Text that does not fit its box shrinks to fit, and a face that lacks a
// script's glyphs (or has only them) is completed by the game's face.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector2;
using engine::ui::Font;
using engine::ui::HorizontalWrapMode;
using engine::ui::Text;

// The Japanese face the build ships (kana and kanji, no Latin letters).
const std::string kJapanese = "DroidSansFallbackFull.ttf";

class TextFitTest : public testing_support::EngineTest {};

TEST_F(TextFitTest, ALabelTooLargeForItsBoxIsDrawnSmallerUntilItFits) {
  struct Case {
    const char* name;
    const char* text;
    HorizontalWrapMode wrap;
    Vector2 box;
    int fontSize;
    int minFontSize;
    bool shrinks;
  };
  const Case cases[] = {
      {"fits as it is", "Skins", HorizontalWrapMode::Overflow, {300, 100}, 40, 10, false},
      {"too wide",
       "Dateneinstellungen verwalten",
       HorizontalWrapMode::Overflow,
       {300, 100},
       60,
       10,
       true},
      {"too tall once wrapped",
       "Miss nicht die Zeit, die du heute hast, mein Freund",
       HorizontalWrapMode::Wrap,
       {300, 90},
       40,
       8,
       true},
      {"too tall on one line", "Ton", HorizontalWrapMode::Overflow, {300, 30}, 60, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text fitted;
    fitted.text = c.text;
    fitted.fontSize = c.fontSize;
    fitted.minFontSize = c.minFontSize;
    fitted.horizontalOverflow = c.wrap;
    fitted.shrinkToFit = true;
    fitted.Rebuild({1, 1}, c.box.x, c.box.y);
    EXPECT_LE(fitted.bitmap().width, static_cast<int>(c.box.x));
    EXPECT_LE(fitted.bitmap().height, static_cast<int>(c.box.y));
    EXPECT_EQ(fitted.drawnPixelSize() < c.fontSize, c.shrinks) << fitted.drawnPixelSize();

    // Without the switch the same label spills out of the box.
    Text spilling;
    spilling.text = c.text;
    spilling.fontSize = c.fontSize;
    spilling.horizontalOverflow = c.wrap;
    spilling.Rebuild({1, 1}, c.box.x, c.box.y);
    EXPECT_EQ(spilling.drawnPixelSize(), c.fontSize);
    EXPECT_EQ(spilling.bitmap().width > c.box.x || spilling.bitmap().height > c.box.y, c.shrinks);
  }
}

TEST_F(TextFitTest, AWrappedLabelShrinksBeforeItCutsAWord) {
  Text label;
  label.text = "Пропустить уровень";
  label.fontSize = 38;
  label.horizontalOverflow = HorizontalWrapMode::Wrap;
  label.shrinkToFit = true;
  label.Rebuild({1, 1}, 180, 90);
  EXPECT_LT(label.drawnPixelSize(), 38);
  EXPECT_LE(Font::MeasureWidth("Пропустить", label.drawnPixelSize(), false), 180);
  // Japanese has no spaces and breaks between any two characters: it keeps its size.
  label.text = "当社とパートナーは、この端末のデータを利用します";
  label.Rebuild({1, 1}, 180, 2000);
  EXPECT_EQ(label.drawnPixelSize(), 38);
}

TEST_F(TextFitTest, ShrinkingStopsAtTheSmallestSizeAndFollowsTheScreensScale) {
  Text label;
  label.text = "Weniger Bewegung und weniger Wackeln";
  label.fontSize = 60;
  label.minFontSize = 30;
  label.horizontalOverflow = HorizontalWrapMode::Overflow;
  label.shrinkToFit = true;
  label.Rebuild({0.5f, 0.5f}, 40, 40);
  EXPECT_EQ(label.drawnPixelSize(), 15) << "30 canvas units at half scale";
  // A wider box draws it larger again.
  label.Rebuild({0.5f, 0.5f}, 2000, 40);
  EXPECT_EQ(label.drawnPixelSize(), 30);
}

TEST_F(TextFitTest, AFaceIsCompletedByTheGamesFaceSoNothingShowsAsABox) {
  struct Case {
    const char* text;
    const std::string* face;
    bool complete;
  };
  const std::string game;
  const Case cases[] = {
      {"Tap to play", &game, true},          {"Уровень 01", &game, true},
      {"Réessayer, Schließen", &game, true}, {"レベル 01", &game, false},
      {"レベル 01", &kJapanese, true},       {"タップでスタート、OK！", &kJapanese, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Font::HasGlyphs(c.text, false, *c.face), c.complete) << c.text;
    EXPECT_EQ(Font::HasGlyphs(c.text, true, *c.face), c.complete) << c.text << " in bold";
  }
  // The digits of a Japanese label are the game's own.
  EXPECT_EQ(Font::MeasureWidth("01", 40, false, kJapanese), Font::MeasureWidth("01", 40, false));
  EXPECT_GT(Font::MeasureWidth("レベル", 40, false, kJapanese), 0);
}

TEST_F(TextFitTest, TheLanguagesStandInRedrawsTheLabelsThatAskForTheGamesFace) {
  Text label;
  label.text = "レベル 01";
  label.fontSize = 40;
  label.Rebuild({1, 1}, 0);
  const uint64_t drawnBefore = label.bitmap().version;

  Font::SetGameFaceSubstitute(kJapanese);
  EXPECT_EQ(Font::EffectiveFontFile(""), kJapanese);
  EXPECT_EQ(Font::EffectiveFontFile("Other.ttf"), "Other.ttf");
  label.Rebuild({1, 1}, 0);
  EXPECT_NE(label.bitmap().version, drawnBefore) << "the same words were not drawn again";
  EXPECT_TRUE(Font::HasGlyphs(label.text, false, Font::EffectiveFontFile(label.fontFile)));

  // An engine reset (a new run) forgets the stand-in.
  testing_support::ResetEngine();
  EXPECT_EQ(Font::GameFaceSubstitute(), "");
}

}  // namespace
