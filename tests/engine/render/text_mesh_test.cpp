/*
 * Checks how TextMesh turns a string into a bitmap and a quad placed in the world. The tests set
 * public fields, call Rebuild, and then compare the size, the draw matrix or the bitmap's version.
 * The version serves as the sign that glyphs were rasterised again.
 */
#include "engine/render/text_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::TextMesh;
using engine::Vector3;
using engine::ui::TextAnchor;

class TextMeshTest : public testing_support::EngineTest {
 protected:
  // Rebuild comes last because the size and bitmap that the tests read must reflect the fields set
  // above it. A test that later changes the text, font or character size calls Rebuild again.
  TextMesh* Make(const char* text) {
    auto* mesh = engine::GameObject::Create("Sign")->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->characterSize = 2;
    mesh->fontSize = 64;
    mesh->Rebuild();
    return mesh;
  }
};

TEST_F(TextMeshTest, OneLineIsCharacterSizeTallAndAsWideAsItsGlyphs) {
  TextMesh* one = Make("FINISH");
  const engine::Vector2 size = one->size();
  EXPECT_NEAR(size.y, 2, 0.35f);
  EXPECT_NEAR(size.x / size.y,
              static_cast<float>(one->bitmap().width) / static_cast<float>(one->bitmap().height),
              1e-3f);
  // Two lines stand about twice as tall; a bigger character size scales both ways.
  TextMesh* two = Make("FINISH\nLINE");
  EXPECT_NEAR(two->size().y / size.y, 2, 0.3f);
  // Going from 2 to 4 must double the width exactly, within rounding, since the text and font size
  // stay the same.
  one->characterSize = 4;
  one->Rebuild();
  EXPECT_NEAR(one->size().x, 2 * size.x, 1e-3f);
}

TEST_F(TextMeshTest, TheAnchorNamesThePointOfTheTextThatSitsOnTheObject) {
  struct Case {
    TextAnchor anchor;
    Vector3 corner;  // of the unit quad, which spans -0.5..0.5
  };
  const Case cases[] = {{TextAnchor::MiddleCenter, {0, 0, 0}},
                        {TextAnchor::UpperLeft, {-0.5f, 0.5f, 0}},
                        {TextAnchor::LowerRight, {0.5f, -0.5f, 0}},
                        {TextAnchor::MiddleLeft, {-0.5f, 0, 0}}};
  for (const Case& c : cases) {
    TextMesh* mesh = Make("ZIEL");
    mesh->anchor = c.anchor;
    mesh->transform()->SetPosition({3, 1, -2});
    // The anchored corner of the quad must land on the object's position. With UpperLeft, (-0.5,
    // 0.5, 0) has to map to (3, 1, -2). The anchor was changed after Make, so the matrix must
    // follow it without another Rebuild.
    const Vector3 at = mesh->drawMatrix().MultiplyPoint(c.corner);
    EXPECT_NEAR(at.x, 3, 1e-4f);
    EXPECT_NEAR(at.y, 1, 1e-4f);
    EXPECT_NEAR(at.z, -2, 1e-4f);
  }
}

TEST_F(TextMeshTest, TheGlyphsAreDrawnAgainOnlyWhenWhatShapesThemChanges) {
  TextMesh* mesh = Make("ゴール");
  // The first version is kept as the baseline: the colour change must leave it alone and the font
  // change must move it.
  const uint64_t first = mesh->bitmap().version;
  mesh->color = engine::Color(1, 0, 0, 1);
  mesh->Rebuild();
  EXPECT_EQ(mesh->bitmap().version, first) << "a colour is no reason to draw again";
  mesh->font = "DroidSansFallbackFull.ttf";
  mesh->Rebuild();
  EXPECT_NE(mesh->bitmap().version, first);
  EXPECT_GT(mesh->bitmap().width, 0);
  mesh->text.clear();
  mesh->Rebuild();
  EXPECT_EQ(mesh->drawMesh(), nullptr) << "an empty text draws nothing";
}

}  // namespace
