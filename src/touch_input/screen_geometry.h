#pragma once

#include <cstdint>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {
class Camera;
}

namespace RorOdoriz {

/// The unit a screen measure is given in. Percentages are of the viewport's
/// height, width, larger or smaller side.
enum class EScreenScalarUnit : int32_t {
  Pixel = 0,
  ScreenPercent = 1,
  ScreenHeightPercent = 2,
  ScreenWidthPercent = 3,
  ScreenMaxDimensionPercent = 4,
  ScreenMinDimensionPercent = 5
};

/// Which side of the screen a `ScreenPercent` measure is a percentage of.
enum class EScreenScalarUseOrientation : int32_t { Height = 0, Width = 1 };

/// The corner (or the centre) a screen measure is counted from.
enum class EScreenDocking : int32_t {
  BottomLeft = 0,
  BottomRight = 1,
  TopLeft = 2,
  TopRight = 3,
  Center = 4
};

/// Screen measures in pixels of the viewport (x right, y up).
struct ScreenScalarUtility {
  static float GetScreenDistanceInPixel(float a_fValue, EScreenScalarUnit a_eUnit,
                                        EScreenScalarUseOrientation a_eOrientation,
                                        const engine::Rect& a_rViewport);
  /// The same against the camera's pixel rectangle; a null camera measures
  /// against the whole screen.
  static float GetScreenDistanceInPixel(float a_fValue, EScreenScalarUnit a_eUnit,
                                        EScreenScalarUseOrientation a_eOrientation,
                                        const engine::Camera* a_pCamera);
  static bool IsUnitInPercent(EScreenScalarUnit a_eUnit);
  static float ConvertPercentFromDecimalToInspectorUnit(float a_fValue) { return a_fValue * 0.01f; }
  /// A coordinate counted from the docking corner, in pixels.
  static float GetScreenPointCoordinateInPixel(float a_fValue, EScreenScalarUnit a_eUnit,
                                               EScreenScalarUseOrientation a_eOrientation,
                                               EScreenDocking a_eDocking,
                                               const engine::Rect& a_rViewport);
  /// The viewport a camera draws into, or the whole screen without one.
  static engine::Rect ViewportOf(const engine::Camera* a_pCamera);
};

struct ScreenDockingUtility {
  static bool LeftDocking(EScreenDocking d) {
    return d == EScreenDocking::BottomLeft || d == EScreenDocking::TopLeft;
  }
  static bool RightDocking(EScreenDocking d) {
    return d == EScreenDocking::BottomRight || d == EScreenDocking::TopRight;
  }
  static bool BottomDocking(EScreenDocking d) {
    return d == EScreenDocking::BottomLeft || d == EScreenDocking::BottomRight;
  }
  static bool TopDocking(EScreenDocking d) {
    return d == EScreenDocking::TopLeft || d == EScreenDocking::TopRight;
  }
  static bool CenterDocking(EScreenDocking d) { return d == EScreenDocking::Center; }

  /// One coordinate: left or bottom count up from the viewport's minimum,
  /// right or top down from its maximum, the centre out from the middle.
  static float ComputeDockedScreenPoint(float a_fDistance,
                                        EScreenScalarUseOrientation a_eOrientation,
                                        EScreenDocking a_eDocking, const engine::Rect& a_rViewport);
  /// A rectangle whose offsets are measured inwards from the docked corner.
  static engine::Rect ComputeDockedScreenRectangle(const engine::Rect& a_rLocal,
                                                   EScreenDocking a_eDocking,
                                                   const engine::Rect& a_rViewport);
};

/// A screen area given in a screen unit and docked to a corner.
struct ScreenRectangle {
  /// x, y, width, height in the unit `t`.
  engine::Rect rectangle;
  EScreenScalarUnit t = EScreenScalarUnit::Pixel;
  EScreenDocking docking = EScreenDocking::BottomLeft;

  /// The rectangle converted to pixels, before docking.
  engine::Rect GetLocalScreenRectangleInPixel(const engine::Rect& a_rViewport) const;
  engine::Rect GetLocalScreenRectangleInPixel(const engine::Camera* a_pCamera) const;
  /// In pixels of the screen, docked.
  engine::Rect GetScreenRectangleInPixel(const engine::Rect& a_rViewport) const;
  engine::Rect GetScreenRectangleInPixel(const engine::Camera* a_pCamera) const;
};

struct ScreenRectangleUtility {
  static engine::Rect GetLocalScreenRectangleInPixel(const engine::Rect& a_rRectangle,
                                                     EScreenScalarUnit a_eUnit,
                                                     const engine::Rect& a_rViewport);
  static engine::Rect GetScreenRectangleInPixel(const engine::Rect& a_rRectangle,
                                                EScreenScalarUnit a_eUnit,
                                                EScreenDocking a_eDocking,
                                                const engine::Rect& a_rViewport);
};

}  // namespace RorOdoriz
