/*
 * Answers whether a screen point lies inside each kind of touch zone. The base class picks the
 * camera and calls these tests only when it has one, so they take it by reference without
 * checking. Each delegates the geometry to its shape, and two of them can then invert the answer.
 */
#include "touch_input/touch_zones.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace RorOdoriz {

bool TouchZone_ScreenRectangle::_ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                                                     const engine::Camera& a_rCamera) const {
  return screenRectangle.GetScreenRectangleInPixel(&a_rCamera).Contains(a_f2ScreenPoint);
}

bool TouchZone_RectTransform::_ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                                                   const engine::Camera&) const {
  // The interface is laid out in screen pixels whatever camera looks at the
  // zone, so the element's own test is the answer.
  const engine::ui::RectTransform* rect = rectTransform.Get();
  // A missing element counts as outside, so an inverted zone without one contains every point.
  const bool inside = rect && rect->ContainsScreenPoint(a_f2ScreenPoint);
  return inside != invertZone;
}

bool TouchZone_RectangleShape::_ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                                                    const engine::Camera& a_rCamera) const {
  const RectangleShape* shape = rectangleShape.Get();
  const bool inside = shape && shape->Contains(a_rCamera, a_f2ScreenPoint);
  // Differing from the flag flips the answer when it is set: inside true with invertZone true
  // gives false, and a missing shape then gives true.
  return inside != invertZone;
}

bool TouchZone_TransformedRectangle::_ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                                                          const engine::Camera& a_rCamera) const {
  // The rectangle is placed by the zone's own transform, so moving the zone's object moves the
  // touch area.
  return rectangle.Contains(*transform(), a_rCamera, a_f2ScreenPoint);
}

bool TouchZone_TransformedPolygon::_ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                                                        const engine::Camera& a_rCamera) const {
  return polygon.ContainsAsConvex(a_f2ScreenPoint, a_rCamera);
}

}  // namespace RorOdoriz
