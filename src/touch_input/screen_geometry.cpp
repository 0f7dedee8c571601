/*
 * Turns screen measures, given in pixels or as percentages, into pixel distances, coordinates and
 * rectangles. The work runs in two steps: a value is first scaled by a side of the viewport, which
 * gives a length that knows nothing of where the viewport lies, and docking then adds the
 * viewport's edges or centre. The camera overloads resolve a viewport and pass it to the rectangle
 * versions. Nothing is cached, so a result holds only for the viewport it was computed with.
 */
#include "touch_input/screen_geometry.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/render/camera.h"

namespace RorOdoriz {

namespace {
// Percentages run from 0 to 100, so 25 of a side of 800 gives 800 * 25 * 0.01 = 200. Nothing is
// clamped: negative values and values above 100 scale the same way.
float PercentOf(float a_fValue, float a_fSide) { return a_fSide * a_fValue * 0.01f; }
}  // namespace

float ScreenScalarUtility::GetScreenDistanceInPixel(float a_fValue, EScreenScalarUnit a_eUnit,
                                                    EScreenScalarUseOrientation a_eOrientation,
                                                    const engine::Rect& a_rViewport) {
  // Only the size is read. The viewport's x and y are left out of distances so that docking can
  // bring them in exactly once.
  const float w = a_rViewport.width;
  const float h = a_rViewport.height;
  switch (a_eUnit) {
    case EScreenScalarUnit::Pixel:
      return a_fValue;
    case EScreenScalarUnit::ScreenPercent:
      // This is the one unit for which the orientation matters: 10 in a 1920 by 1080 viewport is
      // 192 along the width and 108 along the height.
      if (a_eOrientation == EScreenScalarUseOrientation::Width) return PercentOf(a_fValue, w);
      if (a_eOrientation == EScreenScalarUseOrientation::Height) return PercentOf(a_fValue, h);
      return 0;
    case EScreenScalarUnit::ScreenHeightPercent:
      return PercentOf(a_fValue, h);
    case EScreenScalarUnit::ScreenWidthPercent:
      return PercentOf(a_fValue, w);
    case EScreenScalarUnit::ScreenMaxDimensionPercent:
      // On a 1920 by 1080 viewport a value of 5 gives 96 here and 54 for the smaller side,
      // whichever way the screen is turned.
      return PercentOf(a_fValue, h > w ? h : w);
    case EScreenScalarUnit::ScreenMinDimensionPercent:
      return PercentOf(a_fValue, std::min(h, w));
  }
  // Reached only by a number outside the enum, which measures as zero.
  return 0;
}

engine::Rect ScreenScalarUtility::ViewportOf(const engine::Camera* a_pCamera) {
  // The rectangle is passed on whole, origin included, so docked results land inside the camera's
  // own part of the screen.
  if (a_pCamera) return a_pCamera->pixelRect();
  return {0, 0, static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

float ScreenScalarUtility::GetScreenDistanceInPixel(float a_fValue, EScreenScalarUnit a_eUnit,
                                                    EScreenScalarUseOrientation a_eOrientation,
                                                    const engine::Camera* a_pCamera) {
  return GetScreenDistanceInPixel(a_fValue, a_eUnit, a_eOrientation, ViewportOf(a_pCamera));
}

bool ScreenScalarUtility::IsUnitInPercent(EScreenScalarUnit a_eUnit) {
  const int unit = static_cast<int>(a_eUnit);
  // Relies on the percentage units being numbered 1 to 5 without gaps. A new percentage unit needs
  // this range extended, while pixels (0) and unknown numbers answer false.
  return unit >= 1 && unit <= 5;
}

float ScreenScalarUtility::GetScreenPointCoordinateInPixel(
    float a_fValue, EScreenScalarUnit a_eUnit, EScreenScalarUseOrientation a_eOrientation,
    EScreenDocking a_eDocking, const engine::Rect& a_rViewport) {
  // For example, 10 percent of the width docked bottom right in a viewport from 0 to 1920 is a
  // distance of 192 and a coordinate of 1920 - 192 = 1728.
  const float distance = GetScreenDistanceInPixel(a_fValue, a_eUnit, a_eOrientation, a_rViewport);
  return ScreenDockingUtility::ComputeDockedScreenPoint(distance, a_eOrientation, a_eDocking,
                                                        a_rViewport);
}

float ScreenDockingUtility::ComputeDockedScreenPoint(float a_fDistance,
                                                     EScreenScalarUseOrientation a_eOrientation,
                                                     EScreenDocking a_eDocking,
                                                     const engine::Rect& a_rViewport) {
  // The orientation picks the axis of the result even when the unit measures the other side: a
  // height percentage can place a point along x.
  const bool alongX = a_eOrientation == EScreenScalarUseOrientation::Width;
  const float minimum = alongX ? a_rViewport.xMin() : a_rViewport.yMin();
  const float maximum = alongX ? a_rViewport.xMax() : a_rViewport.yMax();
  // Has to come before the corner test, because the centre is neither left nor bottom and would
  // otherwise be counted down from the maximum.
  if (CenterDocking(a_eDocking)) return (minimum + maximum) * 0.5f + a_fDistance;
  const bool fromMinimum = alongX ? LeftDocking(a_eDocking) : BottomDocking(a_eDocking);
  return fromMinimum ? minimum + a_fDistance : maximum - a_fDistance;
}

engine::Rect ScreenDockingUtility::ComputeDockedScreenRectangle(const engine::Rect& a_rLocal,
                                                                EScreenDocking a_eDocking,
                                                                const engine::Rect& a_rViewport) {
  // Docking only moves the rectangle; width and height stay as they were.
  engine::Rect docked = a_rLocal;
  if (LeftDocking(a_eDocking)) {
    docked.x = a_rViewport.xMin() + a_rLocal.xMin();
  } else if (RightDocking(a_eDocking)) {
    // Subtracting the local right edge keeps the gap on the outer side: x 10 and width 100 in a
    // viewport from 0 to 800 give 800 - 110 = 690, so the right edge ends at 790, 10 short of the
    // border.
    docked.x = a_rViewport.xMax() - a_rLocal.xMax();
  } else {
    docked.x = a_rViewport.center().x - a_rLocal.center().x;
  }
  if (BottomDocking(a_eDocking)) {
    docked.y = a_rViewport.yMin() + a_rLocal.yMin();
  } else if (TopDocking(a_eDocking)) {
    docked.y = a_rViewport.yMax() - a_rLocal.yMax();
  } else {
    docked.y = a_rViewport.center().y - a_rLocal.center().y;
  }
  return docked;
}

engine::Rect ScreenRectangleUtility::GetLocalScreenRectangleInPixel(
    const engine::Rect& a_rRectangle, EScreenScalarUnit a_eUnit, const engine::Rect& a_rViewport) {
  using Orientation = EScreenScalarUseOrientation;
  // Horizontal members are measured against the width and vertical ones against the height, but
  // only `ScreenPercent` heeds that. With the other units equal width and height stay equal in
  // pixels, so a square remains a square.
  return {ScreenScalarUtility::GetScreenDistanceInPixel(a_rRectangle.x, a_eUnit, Orientation::Width,
                                                        a_rViewport),
          ScreenScalarUtility::GetScreenDistanceInPixel(a_rRectangle.y, a_eUnit,
                                                        Orientation::Height, a_rViewport),
          ScreenScalarUtility::GetScreenDistanceInPixel(a_rRectangle.width, a_eUnit,
                                                        Orientation::Width, a_rViewport),
          ScreenScalarUtility::GetScreenDistanceInPixel(a_rRectangle.height, a_eUnit,
                                                        Orientation::Height, a_rViewport)};
}

engine::Rect ScreenRectangleUtility::GetScreenRectangleInPixel(const engine::Rect& a_rRectangle,
                                                               EScreenScalarUnit a_eUnit,
                                                               EScreenDocking a_eDocking,
                                                               const engine::Rect& a_rViewport) {
  // Conversion must come first, since docking adds the offsets to viewport edges that are already
  // in pixels.
  return ScreenDockingUtility::ComputeDockedScreenRectangle(
      GetLocalScreenRectangleInPixel(a_rRectangle, a_eUnit, a_rViewport), a_eDocking, a_rViewport);
}

engine::Rect ScreenRectangle::GetLocalScreenRectangleInPixel(
    const engine::Rect& a_rViewport) const {
  return ScreenRectangleUtility::GetLocalScreenRectangleInPixel(rectangle, t, a_rViewport);
}
engine::Rect ScreenRectangle::GetLocalScreenRectangleInPixel(
    const engine::Camera* a_pCamera) const {
  return GetLocalScreenRectangleInPixel(ScreenScalarUtility::ViewportOf(a_pCamera));
}
engine::Rect ScreenRectangle::GetScreenRectangleInPixel(const engine::Rect& a_rViewport) const {
  return ScreenRectangleUtility::GetScreenRectangleInPixel(rectangle, t, docking, a_rViewport);
}
engine::Rect ScreenRectangle::GetScreenRectangleInPixel(const engine::Camera* a_pCamera) const {
  return GetScreenRectangleInPixel(ScreenScalarUtility::ViewportOf(a_pCamera));
}

}  // namespace RorOdoriz
