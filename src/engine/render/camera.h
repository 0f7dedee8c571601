#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/ray.h"

namespace engine {

/// What a camera does to its part of the screen before drawing.
enum class CameraClearFlags {
  /// Fill with `backgroundColor` and clear depth.
  SolidColor,
  /// Keep the colour (draw over the cameras before), clear depth.
  Depth,
  /// Clear nothing.
  Nothing,
};

/// Looks along its object's forward axis and draws the renderers whose layer
/// is in its culling mask into its viewport. Cameras draw in ascending
/// `depth`. Screen coordinates are pixels of the render resolution with the
/// origin at the bottom left, y up.
class Camera : public Behaviour {
 public:
  bool orthographic = false;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  /// Half the vertical size of the view in metres (orthographic).
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
  /// The viewport in normalised screen coordinates (0..1, origin bottom left).
  Rect rect = Rect(0, 0, 1, 1);
  /// Cameras with a lower depth draw first.
  float depth = 0.0f;
  /// Bit n set: objects on layer n are drawn.
  uint32_t cullingMask = 0xFFFFFFFFu;

  void OnEnable() override;
  void OnDisable() override;

  /// The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  /// Every enabled camera of the active scene, in drawing order.
  static void GetAllCameras(std::vector<Camera*>& out);

  /// The viewport in render-resolution pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// World to the camera's GL eye space (looking down -z, right-handed).
  Matrix4x4 worldToCameraMatrix() const;
  /// Eye space to GL clip space.
  Matrix4x4 projectionMatrix() const;

  /// Pixel position (x, y) and distance in front of the camera (z).
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  /// The inverse: a pixel and a distance in front of the camera to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  /// Like WorldToScreenPoint in normalised viewport coordinates (0..1).
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  /// The ray from the near plane through the pixel.
  Ray ScreenPointToRay(Vector2 pixel) const;
  Ray ViewportPointToRay(Vector2 viewport) const;
};

}  // namespace engine
