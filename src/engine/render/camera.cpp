/*
 * Converts points between world, eye, viewport and pixel space for a camera, and registers enabled
 * cameras with their scene's render system, where main and GetAllCameras look them up. pixelRect
 * underlies the screen mapping: it gives the aspect, which shapes both the projection and its
 * hand-written inverse. The screen conversions go through their viewport counterparts, so the two
 * sets stay in step. No matrix is cached here; each call works from the current transform, fields
 * and screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/render/render_system.h"

namespace engine {

void Camera::OnEnable() { gameObject()->scene()->System<RenderSystem>().AddCamera(this); }

void Camera::OnDisable() { gameObject()->scene()->System<RenderSystem>().RemoveCamera(this); }

Camera* Camera::main() {
  RenderSystem* system = Scene::Active().FindSystem<RenderSystem>();
  if (!system) return nullptr;
  for (Camera* camera : system->cameras()) {
    if (camera->isActiveAndEnabled() && camera->gameObject()->CompareTag("MainCamera"))
      return camera;
  }
  return nullptr;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
  out.clear();
  if (RenderSystem* system = Scene::Active().FindSystem<RenderSystem>())
    system->GetCamerasInOrder(out);
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // The viewport is clipped to the screen, as the rasteriser would.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w;
  const float y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w;
  const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h;
  // The upper edges are never below the lower ones, so a viewport wholly off the screen comes out
  // empty: x 1.2 with width 0.5 clamps both edges to 1 and leaves a width of 0.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }

int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// The one place where the engine's left-handed world (+z forward) meets GL's
// right-handed eye space (looking down -z): the view flips z. Everything else
// (meshes, transforms, physics, screen maths) stays left-handed. Because the
// flip mirrors the scene, triangles that wind clockwise in the world still
// wind clockwise on screen, which is why the GL backend culls with
// glFrontFace(GL_CW).
Matrix4x4 Camera::worldToCameraMatrix() const {
  // The object's scale is left out on purpose of the maths: with unit scale, eye-space z stays a
  // distance in world units even when the camera's object or a parent is scaled.
  const Matrix4x4 cameraToWorld =
      Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
  return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  // The floors on both planes protect the divisions by their difference below.
  const float n = std::max(nearClipPlane, 1e-4f);
  const float f = std::max(farClipPlane, n + 1e-3f);
  const float a = aspect();
  Matrix4x4 p = Matrix4x4::Zero();
  if (orthographic) {
    const float top = std::max(orthographicSize, 1e-4f);
    p(0, 0) = 1.0f / (top * a);
    p(1, 1) = 1.0f / top;
    p(2, 2) = -2.0f / (f - n);
    p(2, 3) = -(f + n) / (f - n);
    p(3, 3) = 1.0f;
  } else {
    // Cotangent of half the vertical angle: 90 degrees gives 1. The clamp keeps the tangent away
    // from zero and from its pole at a half angle of 90 degrees.
    const float cot =
        1.0f / std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    p(0, 0) = cot / a;
    p(1, 1) = cot;
    // These two terms take the near plane to -1 and the far plane to 1 after the divide. With n =
    // 1 and f = 3 they are -2 and -3: eye z -1 gives -1 / 1, and eye z -3 gives 3 / 3.
    p(2, 2) = (f + n) / (n - f);
    p(2, 3) = 2.0f * f * n / (n - f);
    // Makes clip w the distance in front of the camera, negative for points behind it.
    p(3, 2) = -1.0f;
  }
  return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  const Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(position);
  const Vector4 clip = projectionMatrix() * Vector4(eye.x, eye.y, eye.z, 1.0f);
  // A point in the camera's plane has no projection; keep it finite.
  const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  // The returned z is the distance along the view axis, not a depth-buffer value, which is what
  // ViewportToWorldPoint expects back. It is negative behind the camera.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

// Undoes the projection without inverting its matrix, by scaling the point with the view's half
// height at the given distance. At 60 degrees and distance 10 that is about 5.77, so viewport
// (0.5, 1) lies 5.77 above the view axis. In orthographic mode the distance does not change the
// size.
Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  const float ndcX = position.x * 2.0f - 1.0f;
  const float ndcY = position.y * 2.0f - 1.0f;
  const float distance = position.z;
  float halfHeight;
  if (orthographic) {
    halfHeight = orthographicSize;
  } else {
    halfHeight =
        distance * std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
  }
  const Vector3 eye{ndcX * halfHeight * aspect(), ndcY * halfHeight, -distance};
  return worldToCameraMatrix().inverse().MultiplyPoint3x4(eye);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  const Vector3 v = WorldToViewportPoint(position);
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  const Rect r = pixelRect();
  // An empty viewport has no pixels to divide by, so its centre is used.
  const float vx = r.width > 0 ? (position.x - r.x) / r.width : 0.5f;
  const float vy = r.height > 0 ? (position.y - r.y) / r.height : 0.5f;
  return ViewportToWorldPoint({vx, vy, position.z});
}

// Joining two points at the same viewport position serves both projections: the rays fan out in
// perspective and run parallel in orthographic mode. The far point is kept at least one unit
// beyond the near plane so that the direction does not collapse to zero.
Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  const Vector3 farPoint =
      ViewportToWorldPoint({viewport.x, viewport.y, std::max(farClipPlane, nearClipPlane + 1)});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector2 pixel) const {
  const Rect r = pixelRect();
  const float vx = r.width > 0 ? (pixel.x - r.x) / r.width : 0.5f;
  const float vy = r.height > 0 ? (pixel.y - r.y) / r.height : 0.5f;
  return ViewportPointToRay({vx, vy});
}

}  // namespace engine
