/*
 * Shades the dome's vertices by direction and shares the horizon colour with the camera background
 * and the fog. `ApplyColors` remembers the three colours it used; `LateUpdate` compares them with
 * the current ones and reapplies on a difference, so other code can simply assign new colours. The
 * object is then moved to the camera.
 */
#include "presentation/sky_backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_settings.h"

namespace Stepdash {
namespace {

bool Same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
  // `ColorAt` relies on this clamp: straight up it passes about 1.2, which must stay at the end
  // colour.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

std::shared_ptr<engine::Mesh> SkyBackdrop::CreateDomeMesh(float radius) {
  std::shared_ptr<engine::Mesh> mesh = engine::Mesh::CreateSphere(radius, 32, 24);
  mesh->name = "SkyDome";
  mesh->colors.assign(mesh->vertices.size(), engine::Color::white());
  return mesh;
}

// The square root makes the change fastest near the horizon. At 0.175 the blend is sqrt(0.25),
// halfway to `topColor`, which is reached at 0.7; below, -0.15 is halfway to `depthColor`, reached
// at -0.6.
engine::Color SkyBackdrop::ColorAt(float a_fUp) const {
  // Overhead the colour deepens quickly above the horizon's band; below,
  // the haze thins into the air far beneath the course.
  if (a_fUp >= 0) return Mix(horizonColor, topColor, std::sqrt(a_fUp / 0.7f));
  return Mix(horizonColor, depthColor, std::sqrt(-a_fUp / 0.6f));
}

void SkyBackdrop::ApplyColors() {
  appliedTop_ = topColor;
  appliedHorizon_ = horizonColor;
  appliedDepth_ = depthColor;
  applied_ = true;
  if (engine::MeshFilter* filter = dome.Get(); filter && filter->mesh) {
    engine::Mesh& mesh = *filter->mesh;
    mesh.colors.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const engine::Vector3& v = mesh.vertices[i];
      const float length = v.magnitude();
      // Dividing by the length makes the shade independent of the dome's radius; a vertex at the
      // origin has no direction and counts as level.
      mesh.colors[i] = ColorAt(length > 0 ? v.y / length : 0);
    }
    mesh.MarkChanged();
  }
  if (engine::Camera* c = camera.Get()) c->backgroundColor = horizonColor;
  engine::RenderSettings& settings = engine::RenderSettings::Active();
  settings.fog = true;
  settings.fogColor = horizonColor;
  settings.fogStartDistance = fogStartDistance;
  settings.fogEndDistance = fogEndDistance;
}

void SkyBackdrop::OnEnable() { ApplyColors(); }

void SkyBackdrop::LateUpdate() {
  // Only colours are compared, so new fog distances wait for the next `ApplyColors`.
  if (!applied_ || !Same(topColor, appliedTop_) || !Same(horizonColor, appliedHorizon_) ||
      !Same(depthColor, appliedDepth_))
    ApplyColors();
  if (const engine::Camera* c = camera.Get()) transform()->SetPosition(c->transform()->position());
}

}  // namespace Stepdash
