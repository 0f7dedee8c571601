// A label drawn in pieces (words, or characters) shares each piece's glyphs
// with every label that showed it, and texts it will show later are drawn
// ahead, while it is hidden: showing them draws nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Screen;
using engine::Vector2;
using namespace engine::ui;

// The quads the label's canvas drew last frame.
std::vector<DrawQuad> QuadsOf(const Canvas* canvas) {
  static std::vector<const DrawList*> lists;
  UiSystem::Current().CollectDrawLists(lists);
  for (const DrawList* list : lists) {
    if (list == &canvas->drawList()) return list->quads;
  }
  return {};
}

struct Case {
  const char* name;
  TextPieces pieces;
  // Prepared while hidden, then shown one after the other.
  std::vector<std::string> later;
  // Pieces of the last one.
  size_t lastPieces;
};

TEST_F(UiTest, APreparedLabelShowsItsTextsInPiecesWithoutDrawingAnyGlyphAgain) {
  const Case cases[] = {
      {"standings row",
       TextPieces::Words,
       {"12 - Guest 1234", "3 - Guest 1234", "1 - Guest 1234"},
       4},
      {"counter", TextPieces::Characters, {"-0123456789"}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphCache::Clear();
    engine::GameObject* canvasObject = MakeCanvas();
    canvasObject->AddComponent<CanvasScaler>()->scaleFactor = 1.5f;
    // The row grows in when shown: hidden, it stands at scale 0.
    engine::GameObject* row = MakeElement("Row", canvasObject, {}, {300, 60});
    row->transform()->SetLocalScale({0, 0, 1});
    row->SetActive(false);
    engine::GameObject* labelObject = MakeElement("Label", row, {}, {300, 60});
    auto* label = labelObject->AddComponent<Text>();
    label->fontSize = 30;
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->alignment = TextAnchor::MiddleLeft;
    label->pieces = c.pieces;
    for (const std::string& text : c.later) label->Prepare(text);
    Frames(1);
    ASSERT_GT(label->PreparedBitmapCount(), 0u) << "nothing drawn while hidden";
    const size_t drawn = GlyphCache::RenderCount();

    row->SetActive(true);
    row->transform()->SetLocalScale({1, 1, 1});
    for (const std::string& text : c.later) {
      label->text = text;
      Frames(1);
      EXPECT_EQ(GlyphCache::RenderCount(), drawn) << text << " drew glyphs again";
    }
    // The pieces stand side by side, tops level, about as wide as the
    // text drawn whole (the kerning and rounding across a cut differ by
    // a pixel at most).
    const std::vector<DrawQuad> quads = QuadsOf(canvasObject->GetComponent<Canvas>());
    ASSERT_EQ(quads.size(), c.lastPieces);
    for (size_t i = 1; i < quads.size(); ++i) {
      EXPECT_FLOAT_EQ(quads[i].rect.x, quads[i - 1].rect.xMax()) << "piece " << i;
      EXPECT_FLOAT_EQ(quads[i].rect.yMax(), quads[0].rect.yMax()) << "piece " << i;
    }
    const float width = quads.back().rect.xMax() - quads.front().rect.x;
    const int whole = Font::MeasureWidth(c.later.back(), 45, false);
    EXPECT_NEAR(width, static_cast<float>(whole), static_cast<float>(quads.size()));
    EXPECT_NEAR(label->preferredSize().x * 1.5f, width, 0.01f);
    engine::DestroyImmediate(canvasObject);
  }
}

TEST_F(UiTest, PreparedGlyphsAreDrawnAgainAtTheNewSizeWhenTheScreenChanges) {
  Screen::SetNativeSize(1080, 1920);
  engine::GameObject* canvasObject = MakeCanvas();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  engine::GameObject* labelObject = MakeElement("Label", canvasObject, {}, {600, 80});
  auto* label = labelObject->AddComponent<Text>();
  label->fontSize = 40;
  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  label->pieces = TextPieces::Words;
  label->Prepare("7 - Ana");
  label->SetEnabled(false);
  Frames(1);
  const size_t atFullSize = GlyphCache::RenderCount();

  // Half the pixels: the label's glyphs are half as tall, drawn again ahead.
  Screen::SetNativeSize(540, 960);
  Frames(1);
  EXPECT_GT(GlyphCache::RenderCount(), atFullSize);
  const size_t atHalfSize = GlyphCache::RenderCount();
  label->SetEnabled(true);
  label->text = "7 - Ana";
  Frames(1);
  EXPECT_EQ(GlyphCache::RenderCount(), atHalfSize);
  EXPECT_EQ(label->drawnPixelSize(), 20);
}

}  // namespace
