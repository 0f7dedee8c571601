/*
 * Checks where the UI places elements and what it hands over for drawing: canvas scaling, anchors,
 * text bitmaps, the glyph cache, group alpha, sliced and filled images, masks and layout groups.
 * Tests build a canvas, run frames so that layout and draw lists are brought up to date, then
 * compare world rectangles or quads with values worked out by hand. A change made to an element
 * shows only after another frame. Rectangles are in render pixels, with the origin at the bottom
 * left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string_view>

#include "engine/core/log.h"
#include "engine/ui/elements.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using engine::Rect;
using engine::Screen;
using engine::Vector2;
using namespace engine::ui;

namespace {

// The quads of the first canvas that draws anything.
const std::vector<DrawQuad>& Quads() {
  // The vector is reused between calls, so this relies on CollectDrawLists replacing its contents.
  // The result refers to quads owned by the draw list, so callers fetch it again after each frame.
  static std::vector<const DrawList*> lists;
  UiSystem::Current().CollectDrawLists(lists);
  // Static because it is returned by reference and must outlive the call.
  static const std::vector<DrawQuad> none;
  for (const DrawList* list : lists) {
    if (!list->quads.empty()) return list->quads;
  }
  return none;
}

// Allows a hundredth of a pixel for float rounding. The label tells apart several rectangles
// checked in one test.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace

TEST_F(UiTest, CanvasScalerMapsTheReferenceResolutionOntoTheScreen) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // Reference 1080 x 1920; 540 x 960 is half of it on both sides.
  const Case cases[] = {
      {540, 960, 0, 0.5f}, {540, 960, 1, 0.5f},           {1080, 2400, 1, 1.25f},
      {1080, 2400, 0, 1},  {1080, 2400, 0.5f, 1.118034f},  // halfway in log space: sqrt(1 * 1.25)
  };
  for (const Case& c : cases) {
    // Each case starts from an empty engine, so the canvas of the case before cannot take part in
    // the layout.
    engine::Engine::Reset();
    Screen::SetNativeSize(c.width, c.height);
    engine::GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // A match of 0 follows the width ratio and 1 the height ratio. For 1080 x 2400 these are 1080
    // / 1080 = 1 and 2400 / 1920 = 1.25.
    scaler->matchWidthOrHeight = c.match;
    // A 200 x 100 bar in the top-right corner, 20 units in from both edges.
    engine::GameObject* bar = MakeElement("Bar", canvas, {-20, -20}, {200, 100});
    auto* rt = bar->GetComponent<RectTransform>();
    // This moves the pivot to the corner along with the anchors, so the offset is measured from
    // the bar's own top-right corner, not from its centre.
    rt->SetAnchor({1, 1});
    Frames(1);
    const float s = c.scale;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-4f)
        << c.width << "x" << c.height;
    // The far edges lie 20 + 200 and 20 + 100 units in. At scale 0.5 on 540 x 960 that gives x =
    // 430, y = 900 and a size of 100 x 50.
    ExpectRect(rt->worldRect(), Rect(c.width - 220 * s, c.height - 120 * s, 200 * s, 100 * s),
               "corner bar");
    // The canvas itself covers the whole screen in pixels, whatever its scale.
    ExpectRect(canvas->GetComponent<RectTransform>()->worldRect(), Rect(0, 0, c.width, c.height),
               "canvas");
  }
}

TEST_F(UiTest, AnElementSitsByItsCentreFromItsAnchorOnAScaledCanvas) {
  // The default 540 x 960 screen is half the 1080 x 1920 reference.
  struct Case {
    Vector2 anchor, centre;
    Vector2 pixelCentre;
  };
  const Case cases[] = {
      {{0.5f, 1}, {0, -120}, {270, 900}},    // a title 120 units below the top edge
      {{0, 0}, {100, 60}, {50, 30}},         // a button off the bottom-left corner
      {{1, 0.5f}, {-95, 0}, {492.5f, 480}},  // a switch in from the right edge
      {{0.5f, 0.5f}, {0, 0}, {270, 480}},
  };
  for (const Case& c : cases) {
    engine::Engine::Reset();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    // Both screen ratios are 0.5, so the canvas scale is 0.5 whatever the match value.
    Canvas* drawn = AddScaledCanvas(canvas, 3, {1080, 1920}, 0.5f);
    EXPECT_EQ(drawn->sortingOrder, 3);
    // The offset leads from the anchor to the element's centre and is scaled: the title sits at
    // 960 - 120 * 0.5 = 900, the switch at 540 - 95 * 0.5 = 492.5.
    engine::GameObject* go = Element("Part", canvas, c.anchor, c.centre, {200, 80});
    engine::GameObject* fill = Stretched("Fill", go);
    Frames(1);
    const Rect placed = go->GetComponent<RectTransform>()->worldRect();
    // 200 x 80 units become 100 x 40 pixels, so the corner lies 50 and 20 from the centre.
    ExpectRect(placed, Rect(c.pixelCentre.x - 50, c.pixelCentre.y - 20, 100, 40), "placed");
    ExpectRect(fill->GetComponent<RectTransform>()->worldRect(), placed, "filled");
  }
}

TEST_F(UiTest, AnchorsPivotScaleAndResolutionChangesPlaceElements) {
  engine::GameObject* canvas = MakeCanvas();
  // Once the anchors below are stretched, the size is a difference from the parent's: 540 - 40 =
  // 500 wide and 960 - 100 = 860 high, centred.
  engine::GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {-40, -100});
  auto* panelRt = panel->GetComponent<RectTransform>();
  panelRt->anchorMin = {0, 0};
  panelRt->anchorMax = {1, 1};
  engine::GameObject* row = MakeElement("Row", panel, {0, -10}, {0, 75});
  auto* rowRt = row->GetComponent<RectTransform>();
  rowRt->anchorMin = {0, 1};
  rowRt->anchorMax = {1, 1};
  rowRt->pivot = {0.5f, 1};
  Frames(1);
  ExpectRect(panelRt->worldRect(), Rect(20, 50, 500, 860), "stretched panel");
  // The panel's top is at 910. The row hangs 10 below it by its top pivot, so it reaches from 900
  // down to 825.
  ExpectRect(rowRt->worldRect(), Rect(20, 825, 500, 75), "top row");
  // The transform scales around the pivot, children too.
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Frames(1);
  ExpectRect(panelRt->worldRect(), Rect(145, 265, 250, 430), "scaled panel");
  // Offsets shrink along with sizes: the panel's top is now 695, the row starts 5 below it and is
  // 37.5 high.
  ExpectRect(rowRt->worldRect(), Rect(145, 652.5f, 250, 37.5f), "row of the scaled panel");
  // The render size changes: the layout follows.
  panel->transform()->SetLocalScale({1, 1, 1});
  Screen::SetNativeSize(1080, 1920);
  // Layout follows the render resolution, not the native size: 270 - 40 = 230 and 480 - 100 = 380.
  Screen::SetResolution(270, 480, false);
  Frames(1);
  ExpectRect(panelRt->worldRect(), Rect(20, 50, 230, 380), "panel at the lower resolution");
  // Screen points use the same render pixels. The panel's left edge is at x = 20, so 30 is inside
  // and 10 is outside.
  EXPECT_TRUE(panelRt->ContainsScreenPoint({30, 60}));
  EXPECT_FALSE(panelRt->ContainsScreenPoint({10, 60}));
}

TEST_F(UiTest, TextDrawsLevelSevenIntoPixelsAndRedrawsOnlyWhenItChanges) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* label = MakeElement("Label", canvas, {}, {400, 100});
  auto* text = label->AddComponent<Text>();
  text->text = "Level 07";
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = engine::Color::yellow();
  Frames(1);
  // The label takes a new bitmap whenever what shapes its glyphs changes.
  const auto bitmap = [&]() -> const Bitmap& { return text->bitmap(); };
  ASSERT_GT(bitmap().width, 0);
  ASSERT_GT(bitmap().height, 0);
  EXPECT_GT(bitmap().width, bitmap().height * 2) << "one line of eight characters";
  EXPECT_GE(bitmap().height, 40);
  long covered = 0;
  // Every fourth byte from index 3 is a pixel's alpha, so this counts the pixels that are more
  // than half opaque.
  for (size_t i = 3; i < bitmap().rgba.size(); i += 4) covered += bitmap().rgba[i] > 128 ? 1 : 0;
  const long total = static_cast<long>(bitmap().rgba.size() / 4);
  // Between a twentieth and a half of the pixels must be covered, which rules out both a blank
  // bitmap and a solid block.
  EXPECT_GT(covered, total / 20);
  EXPECT_LT(covered, total / 2);

  ASSERT_EQ(Quads().size(), 1u);
  const DrawQuad& quad = Quads()[0];
  EXPECT_EQ(quad.texture, &bitmap());
  // The colour travels with the quad instead of being drawn into the bitmap, which is why the
  // recolouring below needs no new glyphs.
  EXPECT_EQ(quad.color, engine::Color::yellow());
  EXPECT_NEAR(quad.rect.center().x, 270, 1);
  EXPECT_NEAR(quad.rect.center().y, 480, 1);

  const uint64_t version = bitmap().version;
  text->color = engine::Color::red();
  Frames(3);
  EXPECT_EQ(bitmap().version, version) << "a colour change draws nothing again";
  const int regularWidth = bitmap().width;
  text->fontStyle = FontStyle::Bold;
  Frames(1);
  EXPECT_GT(bitmap().version, version);
  EXPECT_GT(bitmap().width, regularWidth) << "bold glyphs are wider";
  // Another face draws other glyphs; a missing one falls back to the game's bold face.
  text->fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  Frames(1);
  EXPECT_NE(bitmap().width, regularWidth);
  // Kept to tell the fallback from this face. The mono font must be installed, or both paths would
  // fall back to the same glyphs and the comparison below would fail.
  const int monoWidth = bitmap().width;
  {
    engine::ScopedLogCapture log;
    text->fontFile = "/nonexistent/font.ttf";
    Frames(1);
    EXPECT_NE(bitmap().width, monoWidth);
    EXPECT_GT(bitmap().width, regularWidth);
    EXPECT_TRUE(log.Contains("Font : Open : /nonexistent/font.ttf"));
  }
  text->fontFile.clear();
  // A wrapped text in a narrow box grows lines instead of width.
  text->text = "Level 07 Level 07 Level 07";
  // The box is narrower than the whole text but wide enough for one "Level 07" per line, so at
  // least three lines of size 40 are expected.
  label->GetComponent<RectTransform>()->sizeDelta = {200, 300};
  Frames(1);
  EXPECT_LE(bitmap().width, 200);
  EXPECT_GE(bitmap().height, 3 * 40);
}

TEST_F(UiTest, LabelsShowingTextSeenBeforeShareItsGlyphsInsteadOfDrawingThemAgain) {
  engine::GameObject* canvas = MakeCanvas();
  auto* first = MakeElement("First", canvas, {0, 100}, {300, 80})->AddComponent<Text>();
  auto* second = MakeElement("Second", canvas, {0, -100}, {300, 80})->AddComponent<Text>();
  // Texts no other test shows, so the first frame draws them.
  first->text = "Rank 4th of 21 (shared)";
  second->text = "Rank 5th of 21 (shared)";
  first->fontSize = second->fontSize = 30;
  Frames(1);
  // Taken after the first frame, so the checks below count only what is drawn from here on.
  const size_t drawnAtStart = GlyphCache::RenderCount();
  // Plain addresses are compared on purpose: sharing means the very same bitmap object, not one
  // with equal pixels.
  const Bitmap* fourth = &first->bitmap();
  const Bitmap* fifth = &second->bitmap();
  ASSERT_GT(fourth->width, 0);
  ASSERT_NE(fourth, fifth);

  // Overtaking: the two labels swap texts, and each takes the other's glyphs.
  std::swap(first->text, second->text);
  // Colour is changed along with the text to show that it plays no part in finding the glyphs.
  second->color = engine::Color::red();
  Frames(2);
  EXPECT_EQ(&first->bitmap(), fifth);
  EXPECT_EQ(&second->bitmap(), fourth);
  EXPECT_EQ(GlyphCache::RenderCount(), drawnAtStart) << "nothing drawn for texts seen before";

  // What shapes the glyphs is the key: another size or weight draws anew.
  second->fontSize = 31;
  first->fontStyle = FontStyle::Bold;
  Frames(1);
  EXPECT_NE(&second->bitmap(), fourth);
  EXPECT_NE(&first->bitmap(), fifth);
  // One new bitmap for the new size and one for the new weight.
  EXPECT_EQ(GlyphCache::RenderCount(), drawnAtStart + 2);
}

TEST(GlyphCacheTest, StaysWithinItsCapacityAndKeepsWhatLabelsStillHold) {
  // The cache is shared by the whole process, so entries left by other tests are dropped first.
  GlyphCache::Clear();
  std::string text;
  Font::Request request;
  // The request points at the string, so each later assignment to text changes what the next Get
  // asks for.
  request.text = &text;
  request.pixelSize = 12;
  text = "held";
  // Holding this pointer stands in for a label that still shows the text.
  const std::shared_ptr<const Bitmap> held = GlyphCache::Get(request);
  // 40 more distinct texts than fit force entries out, and the held one, being the oldest, would
  // be an early candidate if use did not protect it.
  for (size_t i = 0; i < GlyphCache::kCapacity + 40; ++i) {
    // Printed rather than "t" + to_string, which GCC 12 warns about wrongly (-Wrestrict).
    char label[32];
    std::snprintf(label, sizeof label, "t%zu", i);
    text = label;
    GlyphCache::Get(request);
    ASSERT_LE(GlyphCache::Size(), GlyphCache::kCapacity);
  }
  text = "held";
  const size_t drawn = GlyphCache::RenderCount();
  EXPECT_EQ(GlyphCache::Get(request), held) << "a bitmap still in use is not dropped";
  // The count shows that the entry was found in the cache, not drawn again.
  EXPECT_EQ(GlyphCache::RenderCount(), drawn);
  // An empty text is a valid, empty bitmap, not a null one.
  text.clear();
  const auto empty = GlyphCache::Get(request);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->width, 0);
}

// A button growing in widens its label's box frame by frame: while the
// text fits on its line, every width finds the glyphs drawn for the first;
// a width that breaks the line draws anew, once.
TEST(GlyphCacheTest, AWrapWidthThatBreaksNoLineFindsTheGlyphsOfAnyOtherSuch) {
  GlyphCache::Clear();
  std::string text = "Skip this level";
  Font::Request request;
  request.text = &text;
  request.pixelSize = 20;
  // The width of the text on one line. The wrap widths below derive from it, so the test does not
  // depend on the exact font metrics.
  const int natural = Font::MeasureWidth(text, 20, false);
  ASSERT_GT(natural, 40);
  const size_t before = GlyphCache::RenderCount();
  // Just wide enough to keep the line whole, so this is the one drawing that all the wider
  // requests must share.
  request.wrapWidth = natural + 1;
  const std::shared_ptr<const Bitmap> first = GlyphCache::Get(request);
  for (int wrap : {natural + 2, natural + 40, 1000}) {
    request.wrapWidth = wrap;
    EXPECT_EQ(GlyphCache::Get(request), first) << "wrap " << wrap;
  }
  // Zero turns wrapping off and must find the same bitmap, since the line does not break either
  // way.
  request.wrapWidth = 0;
  EXPECT_EQ(GlyphCache::Get(request), first) << "unwrapped";
  EXPECT_EQ(GlyphCache::RenderCount(), before + 1);

  // Too narrow: two lines, drawn for that width and found again there.
  request.wrapWidth = natural * 2 / 3;
  const std::shared_ptr<const Bitmap> broken = GlyphCache::Get(request);
  EXPECT_NE(broken, first);
  EXPECT_GT(broken->height, first->height);
  EXPECT_EQ(GlyphCache::Get(request), broken);
  EXPECT_EQ(GlyphCache::RenderCount(), before + 2);
}

TEST_F(UiTest, TheGamesFaceIsReadFromTheBuildsAssetsNeverFromASystemFolder) {
  for (bool bold : {false, true}) {
    // Both weights are checked, as each has its own font path.
    const std::string_view path = engine::ui::Font::FontPath(bold);
    EXPECT_FALSE(path.starts_with("/usr/")) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // A width above zero shows that the file can be loaded as a font, not merely that it exists.
    EXPECT_GT(engine::ui::Font::MeasureWidth("Level 07", 40, bold), 0) << path;
  }
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesIntoEveryQuadBelow) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* outer = MakeElement("Outer", canvas, {}, {400, 400});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  outer->AddComponent<Image>()->color = engine::Color(1, 0, 0, 1);
  engine::GameObject* inner = MakeElement("Inner", outer, {}, {100, 100});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->AddComponent<Image>()->color = engine::Color(0, 1, 0, 0.8f);
  Frames(1);
  ASSERT_EQ(Quads().size(), 2u);
  EXPECT_NEAR(Quads()[0].color.a, 0.5f, 1e-6f);
  // The alphas multiply down the tree: 0.5 of the outer group, 0.5 of the inner one and 0.8 of the
  // image make 0.2.
  EXPECT_NEAR(Quads()[1].color.a, 0.2f, 1e-6f);
  EXPECT_EQ(Quads()[1].color.g, 1);
  // A group that ignores its parents starts afresh.
  inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  Frames(1);
  // Without the outer group only 0.5 * 0.8 = 0.4 remains.
  EXPECT_NEAR(Quads()[1].color.a, 0.4f, 1e-6f);
  outer->GetComponent<CanvasGroup>()->alpha = 0;
  Frames(1);
  // The remaining quad is the inner one, which still ignores its parents. Otherwise the outer
  // alpha of 0 would hide it too.
  ASSERT_EQ(Quads().size(), 1u) << "an invisible quad is not drawn";
}

TEST_F(UiTest, SlicedRoundedRectKeepsItsCornersAndFilledImageShowsItsPart) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* panel = MakeElement("Panel", canvas, {}, {300, 100});
  auto* image = panel->AddComponent<Image>();
  image->sprite = SpriteShapes::RoundedRect(48, 48, 16);
  image->type = Image::Type::Sliced;
  Frames(1);
  // Slicing cuts the image into three by three parts, starting at the bottom left.
  ASSERT_EQ(Quads().size(), 9u);
  const float border = image->sprite->border.x;
  // The border is one pixel more than the radius of 16, so the whole rounding lies in the corner
  // parts.
  EXPECT_EQ(border, 17);
  // Corners keep their 17 pixels however large the panel is; only the parts between them stretch.
  ExpectRect(Quads()[0].rect, Rect(120, 430, border, border), "bottom-left corner");
  ExpectRect(Quads()[0].uv, Rect(0, 0, border / 48, border / 48), "its texture part");
  // The corner pixel is outside the rounding, the centre inside.
  const Bitmap& b = image->sprite->texture;
  EXPECT_EQ(b.rgba[3], 0);
  // Pixel (24, 24) in rows of 48, four bytes each, with alpha last.
  EXPECT_EQ(b.rgba[(24 * 48 + 24) * 4 + 3], 255);

  image->type = Image::Type::Filled;
  image->fillAmount = 0.25f;
  // Origin 1 fills from the right edge, so a quarter of 300 leaves the 75 pixels from x = 345.
  image->fillOrigin = 1;
  Frames(1);
  ASSERT_EQ(Quads().size(), 1u);
  ExpectRect(Quads()[0].rect, Rect(345, 430, 75, 100), "right quarter");
  // The texture is cropped along with the rectangle, not squeezed into it.
  ExpectRect(Quads()[0].uv, Rect(0.75f, 0, 0.25f, 1), "right quarter of the texture");
}

TEST_F(UiTest, DrawListsComeSortedAndClippedByMasks) {
  // The front canvas is made first, so the order of the lists below can only come from the sorting
  // order.
  engine::GameObject* front = MakeCanvas(10, "Front");
  engine::GameObject* back = MakeCanvas(-1, "Back");
  MakeElement("A", front, {}, {10, 10})->AddComponent<Image>();
  engine::GameObject* view = MakeElement("View", back, {}, {100, 100});
  view->AddComponent<RectMask2D>();
  engine::GameObject* inside = MakeElement("Inside", view, {}, {50, 50});
  inside->AddComponent<Image>();
  engine::GameObject* outside = MakeElement("Outside", view, {0, 300}, {50, 50});
  outside->AddComponent<Image>();
  Frames(1);
  std::vector<const DrawList*> lists;
  Ui().CollectDrawLists(lists);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0]->sortOrder, -1);
  EXPECT_EQ(lists[1]->sortOrder, 10);
  ASSERT_EQ(lists[0]->quads.size(), 1u) << "the child beyond the mask is culled";
  // The mask's object has no image of its own; it only passes its rectangle on as the clip of the
  // quads below it.
  ExpectRect(lists[0]->quads[0].clip, Rect(220, 430, 100, 100), "clip of the mask");
  // Pointers are clipped too.
  EXPECT_EQ(Ui().Raycast({270, 780}), nullptr);
  ASSERT_NE(Ui().Raycast({250, 460}), nullptr);
  // The point lies within the 50-pixel image but beside the 10-pixel one at the centre of the
  // front canvas, which would otherwise be hit first.
  EXPECT_EQ(Ui().Raycast({250, 460})->gameObject(), inside);
}

TEST_F(UiTest, LayoutGroupStacksRowsAndFitsItsContent) {
  engine::GameObject* canvas = MakeCanvas();
  engine::GameObject* list = MakeElement("List", canvas, {0, 0}, {300, 0});
  auto* listRt = list->GetComponent<RectTransform>();
  // With the pivot at the top, the list grows downwards when its height is fitted.
  listRt->anchorMin = listRt->anchorMax = listRt->pivot = {0.5f, 1};
  auto* group = list->AddComponent<LayoutGroup>();
  group->padding.top = 5;
  group->spacing = {0, 10};
  group->fitContent = true;
  group->expandChildrenAcross = true;
  RectTransform* rows[3];
  for (int i = 0; i < 3; ++i)
    rows[i] = MakeElement("Row", list, {}, {40, 50})->GetComponent<RectTransform>();
  // An inactive child must take no room: its 500 units would show at once in the fitted height.
  engine::GameObject* hidden = MakeElement("Hidden", list, {}, {40, 500});
  hidden->SetActive(false);
  Frames(1);
  // The list hangs from the top of the 960-pixel screen.
  ExpectRect(listRt->worldRect(), Rect(120, 960 - 175, 300, 175), "fitted list");
  // Rows keep their height of 50 but are widened from 40 to the list's 300. The first ends 5 + 50
  // below the top.
  ExpectRect(rows[0]->worldRect(), Rect(120, 960 - 55, 300, 50), "first row");
  ExpectRect(rows[2]->worldRect(), Rect(120, 960 - 175, 300, 50), "last row");
  // Sibling order is flow order.
  rows[2]->transform()->SetAsFirstSibling();
  Frames(1);
  ExpectRect(rows[2]->worldRect(), Rect(120, 960 - 55, 300, 50), "moved to the top");

  group->axis = LayoutGroup::Axis::Grid;
  group->cellSize = {100, 100};
  group->spacing = {10, 10};
  group->padding = {};
  // With the three rows these make five active cells. Their own size of 1 x 1 gives way to the
  // cell size.
  for (int i = 0; i < 2; ++i) MakeElement("Cell", list, {}, {1, 1});
  Frames(2);
  // Five cells in 300 units: two columns of 100 with a gap of 10 fit, three do not (320).
  ExpectRect(listRt->worldRect(), Rect(120, 960 - 320, 300, 320), "grid of three rows");
  // The earlier move still holds: the former last row takes the first cell, so this one starts at
  // 120 + 100 + 10 = 230.
  ExpectRect(rows[0]->worldRect(), Rect(230, 960 - 100, 100, 100), "second cell, first row");
  ExpectRect(rows[1]->worldRect(), Rect(120, 960 - 210, 100, 100),
             "third cell starts the second row");
}
