#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "touch_input/screen_geometry.h"
#include "touch_input/space_2d.h"
#include "touch_input/touch_zone_base.h"

namespace engine::ui {
class RectTransform;
}

namespace RorOdoriz {

// The zone kinds a touch controller can listen to. A 2D-physics collider
// zone has no place here: the game has no 2D physics; a polygon zone covers
// the same ground.

/// A screen rectangle in a screen unit, docked to a corner of the camera's
/// viewport. No rectangle set means an empty one.
class TouchZone_ScreenRectangle : public TouchZoneBase {
 public:
  ScreenRectangle screenRectangle{
      {0, 0, 0, 0}, EScreenScalarUnit::Pixel, EScreenDocking::BottomLeft};
  engine::Color gizmoColor{0, 1, 0, 1};

 protected:
  bool _ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                            const engine::Camera& a_rCamera) const override;
};

/// An interface element's rectangle, as the interface places it.
class TouchZone_RectTransform : public TouchZoneBase {
 public:
  engine::Ref<engine::ui::RectTransform> rectTransform;
  bool invertZone = false;

 protected:
  bool _ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                            const engine::Camera& a_rCamera) const override;
};

/// A `RectangleShape` component's rectangle, seen through the camera.
class TouchZone_RectangleShape : public TouchZoneBase {
 public:
  engine::Ref<RectangleShape> rectangleShape;
  bool invertZone = false;

 protected:
  bool _ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                            const engine::Camera& a_rCamera) const override;
};

/// A rectangle in the zone's own object's x-y plane.
class TouchZone_TransformedRectangle : public TouchZoneBase {
 public:
  Rectangle rectangle;
  engine::Color gizmoColor{1, 0, 0, 1};

 protected:
  bool _ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                            const engine::Camera& a_rCamera) const override;
};

/// A convex polygon (a unit square unless set) in an object's x-y plane.
class TouchZone_TransformedPolygon : public TouchZoneBase {
 public:
  Polygon2DWithTransform polygon;
  engine::Color gizmoColor{1, 0, 0, 1};

 protected:
  bool _ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                            const engine::Camera& a_rCamera) const override;
};

}  // namespace RorOdoriz
