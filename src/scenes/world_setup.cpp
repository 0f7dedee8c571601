/*
 * Makes the shared mesh of a stair step and the scenery around the course: a sky dome, two rings
 * of islands and a belt of clouds. The scenery hangs under one SkyBackdrop object, so the
 * positions given here are relative to it. One Scatter passes by reference through the island and
 * cloud builders, which makes the order of calls part of the result: an extra draw in one place
 * moves everything placed after it. The materials go back to the caller in WorldParts, while
 * StepMesh stands apart and keeps its mesh for the whole run.
 */
#include "scenes/world_setup.h"

#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/sky_backdrop.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// One flat-coloured rectangle: centre, half extents along its right and up
// axes (Cross(up, right) is its normal, as the engine's cube has them).
void AddQuad(engine::Mesh& mesh, Vector3 centre, Vector3 right, Vector3 up, Vector3 normal,
             Color color) {
  // The indices below count from the vertices already in the mesh, so quads can be appended one
  // after another. Each quad brings its own four corners, because faces that meet at an edge need
  // different normals and colours there.
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {centre - right - up, centre - right + up,
                                             centre + right + up, centre + right - up});
  mesh.uv.insert(mesh.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  for (int i = 0; i < 4; ++i) {
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
  }
  mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A small fixed generator: the scenery is the same in every race and
// leaves the game's own random draws alone.
class Scatter {
 public:
  float Next(float low, float high) {
    // The unsigned product wraps modulo 2^32, which is well defined and needs no check. The shift
    // keeps the upper 24 bits, which a float holds exactly, and dividing by 2^24 turns them into a
    // fraction from 0 to just under 1.
    state_ = state_ * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
  }

 private:
  // The fixed start value makes each new Scatter repeat the same sequence; changing it rearranges
  // all islands and clouds.
  uint32_t state_ = 20240611u;
};

std::shared_ptr<engine::Material> SceneryMaterial(const char* name, Color color, bool lit) {
  auto material = engine::Material::Create(name, color, lit);
  // Far beyond the fog's end: fogged, they would vanish into the horizon.
  material->receiveFog = false;
  return material;
}

GameObject* AddBlob(GameObject* parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
                    const std::shared_ptr<engine::Material>& material, Vector3 position,
                    Vector3 scale) {
  GameObject* object = GameObject::Create(name, parent->transform());
  object->transform()->SetLocalPosition(position);
  object->transform()->SetLocalScale(scale);
  object->AddComponent<engine::MeshFilter>(mesh);
  object->AddComponent<engine::MeshRenderer>(material);
  return object;
}

// Islands on a ring around the camera, far below it: squashed domes on a shore.
void AddIslands(GameObject* parent, Scatter& scatter, const std::shared_ptr<engine::Mesh>& mesh,
                const std::shared_ptr<engine::Material>& material,
                const std::shared_ptr<engine::Material>& shore, const char* hillName, int count,
                float radius, float depth, float size) {
  for (int i = 0; i < count; ++i) {
    // Each island gets its own slice of the circle and stays a tenth away from the slice's ends.
    // With 12 islands a slice is 30 degrees, so the first lies between 3 and 27 degrees and the
    // second starts at 33 or later: centres are at least 6 degrees apart.
    const float angle = (static_cast<float>(i) + scatter.Next(0.1f, 0.9f)) /
                        static_cast<float>(count) * 2 * engine::Mathf::PI;
    const float r = radius * scatter.Next(0.85f, 1.15f);
    const float wide = size * scatter.Next(0.7f, 1.3f);
    const float long_ = wide * scatter.Next(0.7f, 1.0f);
    GameObject* island = GameObject::Create("Island", parent->transform());
    island->transform()->SetLocalPosition(
        {std::sin(angle) * r, -depth * scatter.Next(0.9f, 1.1f), std::cos(angle) * r});
    // A sandy shore around a green hill, with a second, smaller hill on it.
    AddBlob(island, "Shore", mesh, shore, {0, 0, 0}, {wide * 1.15f, wide * 0.08f, long_ * 1.15f});
    AddBlob(island, hillName, mesh, material, {0, wide * 0.03f, 0},
            {wide, wide * scatter.Next(0.22f, 0.34f), long_});
    // Under half as wide as the first hill, yet taller: its top is at least 0.06 + 0.15 = 0.21 of
    // `wide`, while the first reaches at most 0.03 + 0.17 = 0.20. It therefore always shows above
    // it.
    AddBlob(island, hillName, mesh, material, {wide * 0.2f, wide * 0.06f, long_ * -0.15f},
            {wide * 0.45f, wide * scatter.Next(0.3f, 0.45f), long_ * 0.45f});
  }
}

// Puffs of three to five balls, around and below the course's height.
void AddClouds(GameObject* parent, Scatter& scatter, const std::shared_ptr<engine::Mesh>& mesh,
               const std::shared_ptr<engine::Material>& material) {
  constexpr int kClouds = 14;
  for (int i = 0; i < kClouds; ++i) {
    const float angle =
        (static_cast<float>(i) + scatter.Next(0, 1)) / kClouds * 2 * engine::Mathf::PI;
    const float r = scatter.Next(70, 150);
    GameObject* cloud = GameObject::Create("Cloud", parent->transform());
    cloud->transform()->SetLocalPosition(
        {std::sin(angle) * r, scatter.Next(-55, 5), std::cos(angle) * r});
    // The cast drops the fraction, so the draw adds 0, 1 or 2: a draw of 2.5 gives 5 puffs.
    const int puffs = 3 + static_cast<int>(scatter.Next(0, 2.99f));
    const float size = scatter.Next(9, 16);
    for (int k = 0; k < puffs; ++k) {
      // Centres the row on the cloud's origin: four puffs of size 10 sit at -8.25, -2.75, 2.75 and
      // 8.25. The spacing of 0.55 of the size is less than the narrowest puff's 0.6, so neighbours
      // overlap along the row and leave no gap.
      const float along =
          (static_cast<float>(k) - static_cast<float>(puffs - 1) * 0.5f) * size * 0.55f;
      // The puff at index puffs / 2 is enlarged: the middle one of three or five, and the one just
      // past the middle of four.
      const float puff = size * scatter.Next(0.6f, 1.0f) * (k == puffs / 2 ? 1.25f : 1.0f);
      AddBlob(cloud, "Puff", mesh, material, {along, puff * 0.15f, scatter.Next(-2, 2)},
              {puff, puff * 0.55f, puff * 0.8f});
    }
    cloud->transform()->SetLocalRotation(
        engine::Quaternion::Euler(0, angle * engine::Mathf::Rad2Deg + 90, 0));
  }
}

}  // namespace

std::shared_ptr<engine::Mesh> StepMesh() {
  // Built on the first call and then shared by all callers, so a change made to the mesh through
  // one pointer shows wherever it is used. It spans -0.5 to 0.5 on each axis, which lets an
  // object's scale set the step's size.
  static const std::shared_ptr<engine::Mesh> ms_oMesh = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Step";
    const float h = 0.5f;
    // The tread, and the light band of its nose (the front 14 %).
    constexpr float kNose = 0.36f;
    constexpr Color kTread{1, 1, 1, 1};
    constexpr Color kNoseLight{1.32f, 1.32f, 1.32f, 1};
    constexpr Color kSide{0.86f, 0.86f, 0.86f, 1};
    constexpr Color kRiser{0.78f, 0.78f, 0.78f, 1};
    // The top face is split in two at z = kNose: this part runs from -0.5 to 0.36 and the next
    // from 0.36 to 0.5. Both centres and half depths derive from kNose, so moving it leaves no gap
    // or overlap.
    AddQuad(*mesh, {0, h, (kNose - h) * 0.5f}, {h, 0, 0}, {0, 0, (kNose + h) * 0.5f}, Vector3::up(),
            kTread);
    AddQuad(*mesh, {0, h, (kNose + h) * 0.5f}, {h, 0, 0}, {0, 0, (h - kNose) * 0.5f}, Vector3::up(),
            kNoseLight);
    // `right` changes sign between opposite faces so that Cross(up, right) keeps pointing
    // outwards; here up y and right -x give +z.
    AddQuad(*mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, Vector3::forward(), kRiser);
    AddQuad(*mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, Vector3::back(), kRiser);
    AddQuad(*mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0}, Vector3::right(), kSide);
    AddQuad(*mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, Vector3::left(), kSide);
    AddQuad(*mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, Vector3::down(), kRiser);
    mesh->MarkChanged();
    return mesh;
  }();
  return ms_oMesh;
}

WorldParts AddWorldToRaceScene(engine::Camera* camera) {
  WorldParts parts;
  GameObject* world = GameObject::Create("SkyBackdrop");
  parts.sky = world->AddComponent<Stepdash::SkyBackdrop>();
  parts.sky->camera = camera;

  // The dome draws first, behind everything, and is seen from inside.
  auto domeMaterial = engine::Material::Create("SkyDome", Color::white(), false);
  domeMaterial->receiveFog = false;
  domeMaterial->doubleSided = true;
  domeMaterial->SetRenderQueue(engine::RenderQueue::Background);
  GameObject* dome = GameObject::Create("Dome", world->transform());
  parts.sky->dome =
      dome->AddComponent<engine::MeshFilter>(Stepdash::SkyBackdrop::CreateDomeMesh(450));
  dome->AddComponent<engine::MeshRenderer>(domeMaterial);

  parts.nearHills = SceneryMaterial("NearHills", Color(0.55f, 0.82f, 0.6f), true);
  parts.farHills = SceneryMaterial("FarHills", Color(0.68f, 0.86f, 0.88f), true);
  parts.shore = SceneryMaterial("Shore", Color(0.98f, 0.9f, 0.66f), true);
  parts.clouds = SceneryMaterial("Clouds", Color(1, 1, 1), false);
  const std::shared_ptr<engine::Mesh> ball = engine::Mesh::CreateSphere(0.5f, 16, 10);
  Scatter scatter;
  // The far ring is built first and uses seven draws an island, so changing its count also
  // reshuffles the near islands and the clouds. It is higher than the near ring as well as farther
  // out: 150 down at 310 is about 26 degrees below the horizontal, against 44 degrees for 175 down
  // at 180. The far islands thus appear above the near ones.
  AddIslands(world, scatter, ball, parts.farHills, parts.shore, "FarHill", 12, 310, 150, 70);
  AddIslands(world, scatter, ball, parts.nearHills, parts.shore, "Hill", 9, 180, 175, 42);
  AddClouds(world, scatter, ball, parts.clouds);
  parts.sky->ApplyColors();
  return parts;
}

}  // namespace scenes
