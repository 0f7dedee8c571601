// Screen measures, flat shapes seen through a camera, the zone kinds and the
// touch layers, including layers changed while controllers are running.

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "touch_fixture.h"
#include "touch_input/screen_geometry.h"
#include "touch_input/space_2d.h"
#include "touch_input/touch_layer.h"
#include "touch_input/touch_zones.h"

namespace touch_test {
namespace {

using engine::Rect;
using engine::Vector2;
using RorOdoriz::EScreenDocking;
using RorOdoriz::EScreenScalarUnit;
using RorOdoriz::ScreenRectangle;

// Compares field by field with gtest's float tolerance, because percentages of a screen size need
// not come out exact. The checks don't abort, so one run reports every field that differs.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(ScreenGeometry, RectanglesInScreenUnitsDockToTheirCorner) {
  const Rect phone{0, 0, 1080, 1920};
  struct Case {
    EScreenScalarUnit unit;
    EScreenDocking docking;
    Rect expected;
  };
  // Each case feeds in the same 10, 5, 50, 20, so only unit and docking vary. Top right in screen
  // percent: x = 1080 - 108 - 540 = 432 and y = 1920 - 96 - 384 = 1440. The min and max units
  // measure both axes against one side, 1080 or 1920, so 20 becomes 216 or 384. Centre docking
  // also centres the rectangle itself before subtracting the offset: 540 - 25 - 10 = 505.
  const Case cases[] = {
      // 10 % of the width in from the right, 5 % of the height down from the top.
      {EScreenScalarUnit::ScreenPercent, EScreenDocking::TopRight, {432, 1440, 540, 384}},
      {EScreenScalarUnit::ScreenMinDimensionPercent,
       EScreenDocking::TopRight,
       {432, 1650, 540, 216}},
      {EScreenScalarUnit::ScreenMaxDimensionPercent,
       EScreenDocking::BottomLeft,
       {192, 96, 960, 384}},
      {EScreenScalarUnit::Pixel, EScreenDocking::BottomLeft, {10, 5, 50, 20}},
      // From the centre, a positive offset moves the rectangle left and down.
      {EScreenScalarUnit::Pixel, EScreenDocking::Center, {505, 945, 50, 20}},
  };
  for (const Case& c : cases) {
    // All cases share one assertion line, so the trace, unit times ten plus docking, tells which
    // one failed.
    SCOPED_TRACE(static_cast<int>(c.unit) * 10 + static_cast<int>(c.docking));
    const ScreenRectangle rect{{10, 5, 50, 20}, c.unit, c.docking};
    ExpectRect(rect.GetScreenRectangleInPixel(phone), c.expected);
  }
  // The viewport's own corner counts: a camera drawing into the right half.
  const ScreenRectangle corner{
      {0, 0, 100, 100}, EScreenScalarUnit::Pixel, EScreenDocking::BottomLeft};
  ExpectRect(corner.GetScreenRectangleInPixel(Rect{540, 0, 540, 1920}), {540, 0, 100, 100});
}

TEST(Polygons, TheClockwiseSquareIsOpenUnlessToleranceIsGiven) {
  const RorOdoriz::Polygon2D square(RorOdoriz::EPolygonPrimitive::Square);
  // The square reaches 0.5 from its centre. A point exactly on the edge is out by default, a
  // tolerance of 0.01 lets it in, and 0.52 lies 0.02 beyond the edge, still too far.
  EXPECT_TRUE(square.ContainsAsConvex({0.2f, -0.3f}));
  EXPECT_FALSE(square.ContainsAsConvex({0.5f, 0}));
  EXPECT_TRUE(square.ContainsAsConvex({0.5f, 0}, 0.01f));
  EXPECT_FALSE(square.ContainsAsConvex({0.52f, 0}, 0.01f));
  // A default-built polygon contains nothing, not even the origin.
  EXPECT_FALSE(RorOdoriz::Polygon2D().ContainsAsConvex({0, 0}));
}

class ZoneTest : public TouchTest {
 protected:
  void SetUp() override {
    // The base SetUp must run first: it creates the tagged camera that Camera::main() returns
    // below.
    TouchTest::SetUp();
    engine::Screen::SetNativeSize(1080, 1920);
    engine::Screen::SetResolution(1080, 1920, false);
    // A camera at the origin looking down +z at a plane 10 m away.
    engine::Camera* camera = engine::Camera::main();
    camera->transform()->SetPosition({0, 0, 0});
    camera->transform()->SetRotation(engine::Quaternion::Identity());
    plane = engine::GameObject::Create("Plane");
    plane->transform()->SetPosition({0, 0, 10});
  }
  // Projects a world point to pixels, so tests can state positions in metres on the plane without
  // knowing the camera's field of view. The depth is dropped, so pass only points in front of the
  // camera.
  Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  engine::GameObject* plane = nullptr;
};

TEST_F(ZoneTest, EachZoneKindAnswersForItsArea) {
  // Screen rectangle: the left edge is in, the right edge out.
  auto* screen = plane->AddComponent<RorOdoriz::TouchZone_ScreenRectangle>();
  screen->screenRectangle = {
      {100, 100, 200, 50}, EScreenScalarUnit::Pixel, EScreenDocking::BottomLeft};
  EXPECT_TRUE(screen->ContainsScreenPoint({100, 120}));
  EXPECT_FALSE(screen->ContainsScreenPoint({300, 120}));

  // A rectangle 2 m wide on the plane, and the same through a shape component.
  auto* flat = plane->AddComponent<RorOdoriz::TouchZone_TransformedRectangle>();
  // Here x and y place the centre, not the min corner: a width of 2 spans -1 to 1, so 0.9 is in
  // and 1.1 is out. Measured from a corner, 1.1 would be in.
  flat->rectangle = {0, 0, 2, 2};
  EXPECT_TRUE(flat->ContainsScreenPoint(ScreenOf({0.9f, 0.5f, 10})));
  EXPECT_FALSE(flat->ContainsScreenPoint(ScreenOf({1.1f, 0.5f, 10})));
  auto* shape = plane->AddComponent<RorOdoriz::RectangleShape>();
  shape->rectangle = {0, 0, 2, 2};
  auto* shapeZone = plane->AddComponent<RorOdoriz::TouchZone_RectangleShape>();
  shapeZone->rectangleShape = shape;
  // Inverting swaps the answers for the same two points used on the flat zone.
  shapeZone->invertZone = true;
  EXPECT_FALSE(shapeZone->ContainsScreenPoint(ScreenOf({0.9f, 0.5f, 10})));
  EXPECT_TRUE(shapeZone->ContainsScreenPoint(ScreenOf({1.1f, 0.5f, 10})));

  // A polygon on the plane scaled up to 4 m.
  plane->transform()->SetLocalScale({4, 4, 1});
  auto* polygon = plane->AddComponent<RorOdoriz::TouchZone_TransformedPolygon>();
  // The square's half side of 0.5 times the scale of 4 gives 2 m, hence 1.9 in and 2.1 out.
  polygon->polygon.polygonXYPlaneTransform = plane->transform();
  EXPECT_TRUE(polygon->ContainsScreenPoint(ScreenOf({1.9f, -1.9f, 10})));
  EXPECT_FALSE(polygon->ContainsScreenPoint(ScreenOf({2.1f, 0, 10})));
}

TEST_F(ZoneTest, APlaneBehindTheCameraOrNoCameraContainsNothing) {
  plane->transform()->SetPosition({0, 0, -10});
  auto* flat = plane->AddComponent<RorOdoriz::TouchZone_TransformedRectangle>();
  // The pixel tested is the screen centre, whose ray runs straight along +z. Followed backwards,
  // it would hit the middle of this rectangle, so only the direction can make the answer false.
  flat->rectangle = {0, 0, 100, 100};
  flat->transform()->SetLocalScale({1, 1, 1});
  EXPECT_FALSE(flat->ContainsScreenPoint({540, 960})) << "the ray never meets the plane";

  engine::Destroy(engine::Camera::main()->gameObject());
  // Runs a frame after Destroy so that the camera is gone before the zone is asked.
  Frames(1);
  auto* screen = plane->AddComponent<RorOdoriz::TouchZone_ScreenRectangle>();
  // The zone covers the whole screen, so a miss at its centre can only come from the lack of a
  // camera.
  screen->screenRectangle = {
      {0, 0, 1080, 1920}, EScreenScalarUnit::Pixel, EScreenDocking::BottomLeft};
  EXPECT_FALSE(screen->ContainsScreenPoint({540, 960}));
}

TEST_F(ZoneTest, AControllerListensOnlyInsideItsZone) {
  AddManagers();
  Pair pair = AddPair("Zoned");
  auto* zone = plane->AddComponent<RorOdoriz::TouchZone_ScreenRectangle>();
  // Half of 1080 by a fifth of 1920 gives 540 by 384 pixels. Both touches are at y 200, within the
  // height, so x alone decides: 700 is out, 300 is in.
  zone->screenRectangle = {
      {0, 0, 50, 20}, EScreenScalarUnit::ScreenPercent, EScreenDocking::BottomLeft};
  pair.controller->touchZones.emplace_back(zone);
  engine::VirtualFinger finger;
  Frames(1);
  finger.Down({700, 200});
  Frames(2);
  EXPECT_FALSE(pair.button->Pressed()) << "right of the zone's half of the screen";
  // Lifting the finger and running a frame makes the next Down a new touch, not a slide into the
  // zone.
  finger.Up();
  Frames(1);
  finger.Down({300, 200});
  Frames(2);
  EXPECT_TRUE(pair.button->Pressed());
}

TEST(TouchLayers, IdsFollowPositionsAsLayersComeAndGo) {
  // Layers are global state and this test has no fixture, so it resets the engine itself, before
  // and after.
  testing_support::ResetEngine();
  using RorOdoriz::TouchLayer;
  // An id is the layer's position counted from the bottom: A is 0, B is 1, C is 2. Removing B
  // therefore drops C to 1.
  for (const char* name : {"A", "B", "C"}) TouchLayer::AddLayerOnTop(name);
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("C"), 2);
  TouchLayer::RemoveLayer("B");
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("C"), 1);
  EXPECT_EQ(TouchLayer::TouchLayerIDToName(1), "C");
  EXPECT_EQ(TouchLayer::TouchLayerIDToName(2), "");
  // Adding a name that already exists moves it to the top instead of duplicating it: A, C becomes
  // C, A.
  TouchLayer::AddLayerOnTop("A");
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("C"), 0);
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("A"), 1);
  EXPECT_EQ(TouchLayer::TouchLayerNameToID("Nope"), -1);
  testing_support::ResetEngine();
}

TEST_F(ZoneTest, ALayerChangedAtRunTimeReordersTheControllersAtOnce) {
  AddManagers();
  RorOdoriz::TouchLayer::AddLayerOnTop("Game");
  RorOdoriz::TouchLayer::AddLayerOnTop("Menu");
  // Neither controller gets a zone, so both could take the same touch and the layer order has to
  // decide.
  Pair game = AddPair("Game");
  Pair menu = AddPair("Menu");
  game.controller->SetTouchSortingLayerName("Game");
  menu.controller->SetTouchSortingLayerName("Menu");
  engine::VirtualFinger finger;
  Frames(1);
  finger.Down({100, 100});
  Frames(1);
  EXPECT_TRUE(menu.button->Pressed()) << "the higher layer takes the touch first";
  EXPECT_FALSE(game.button->Pressed());
  finger.Up();
  Frames(1);

  // Raising "Game" above "Menu" between two frames: the very next touch is
  // the game's, with no stale ids or order left over.
  RorOdoriz::TouchLayer::AddLayerOnTop("Game");
  // No frame runs between the layer change and this touch, so an order refreshed only a frame late
  // would still favour the menu.
  finger.Down({100, 100});
  Frames(1);
  // The controller was only ever given the name "Game", yet its id must now be 1, up from 0.
  EXPECT_EQ(game.controller->TouchSortingLayerID(), 1);
  EXPECT_TRUE(game.button->Pressed());
  EXPECT_FALSE(menu.button->Pressed());
}

}  // namespace
}  // namespace touch_test
