/*
 * Builds the marks for shortcuts between steps: two templates, for the take-off and the landing,
 * made of flat glowing primitives, and the scene object that receives them with the links to mark.
 * The templates only describe how to fill a root, so their parts are created when a marker is
 * stamped out.
 */
#include "scenes/jump_link_markers_setup.h"

#include <memory>

#include "course/jump_link_markers.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// One colour for every shortcut mark, apart from the pads' cyan and the
// gems' green.
const Color kShortcutColor{1.0f, 0.32f, 0.82f};

// Made on the first call and kept for the whole process, so every mark shares one material and a
// change to it would show on all of them.
std::shared_ptr<engine::Material> ShortcutGlow() {
  // Unlit, so the marks read the same on every side of the stairs.
  static std::shared_ptr<engine::Material> glow =
      engine::Material::Create("JumpLinkMark", kShortcutColor, false);
  return glow;
}

// Position, scale and yaw are local to the marker's root, so a marker can be placed and turned as
// a whole.
GameObject* Part(GameObject& root, const char* name, engine::PrimitiveType shape, Vector3 position,
                 Vector3 scale, float yaw, const std::shared_ptr<engine::Material>& material) {
  GameObject* part = GameObject::Create(name, root.transform());
  part->transform()->SetLocalPosition(position);
  part->transform()->SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
  part->transform()->SetLocalScale(scale);
  engine::AddPrimitiveRenderer(part, shape, material);
  return part;
}

}  // namespace

engine::Template JumpTakeOffMarkerTemplate() {
  return engine::Template{"JumpTakeOff", [](GameObject& root) {
                            const auto glow = ShortcutGlow();
                            // Along the edge, just inside it.
                            Part(root, "Edge", engine::PrimitiveType::Cube, {0, 0, -0.07f},
                                 {0.9f, 0.03f, 0.12f}, 0, glow);
                            // A chevron on the step, its tip towards the edge.
                            Part(root, "ChevronLeft", engine::PrimitiveType::Cube,
                                 {-0.1f, 0, -0.34f}, {0.08f, 0.03f, 0.34f}, 39, glow);
                            // The bars mirror each other so that their front ends meet. A bar 0.34
                            // long turned by 39 degrees reaches about 0.11 sideways and 0.13
                            // forward from its centre, which brings both tips to x near 0 and z
                            // near -0.21, just behind the edge strip.
                            Part(root, "ChevronRight", engine::PrimitiveType::Cube,
                                 {0.1f, 0, -0.34f}, {0.08f, 0.03f, 0.34f}, -39, glow);
                          }};
}

engine::Template JumpLandingMarkerTemplate() {
  // Static, so the builder below can use it without capturing it, however long after this call it
  // runs.
  static std::shared_ptr<engine::Material> pale =
      engine::Material::Create("JumpLinkMarkMiddle", Color(1, 0.9f, 0.97f), false);
  return engine::Template{"JumpLanding", [](GameObject& root) {
                            // The cylinder primitive is 2 high: these are thin disks.
                            Part(root, "Ring", engine::PrimitiveType::Cylinder, {0, 0, 0},
                                 {0.8f, 0.012f, 0.8f}, 0, ShortcutGlow());
                            // Raised and slightly thicker so its top clears the ring's: 0.005 +
                            // 0.014 = 0.019 against 0.012. Level tops would flicker.
                            Part(root, "Middle", engine::PrimitiveType::Cylinder, {0, 0.005f, 0},
                                 {0.42f, 0.014f, 0.42f}, 0, pale);
                          }};
}

void AddJumpLinkMarkersToRaceScene(Stepdash::Stairs* stairs) {
  // A null `stairs` and stairs without links end the same way, with a warning and nothing added to
  // the scene.
  Stepdash::Stairs_JumpLinks* links = stairs ? stairs->stairs_JumpLinks.Get() : nullptr;
  if (!links) {
    engine::Log::Warning(
        "JumpLinkMarkersSetup : AddJumpLinkMarkersToRaceScene : no stairs or links; no shortcut "
        "is marked");
    return;
  }
  GameObject* object = GameObject::Create("JumpLinkMarkers");
  auto* markers = object->AddComponent<Stepdash::JumpLinkMarkers>();
  markers->jumpLinks = links;
  markers->takeOffMarkerPrefab = JumpTakeOffMarkerTemplate();
  markers->landingMarkerPrefab = JumpLandingMarkerTemplate();
  // The marks' own colour at 0.4 opacity, so the arc belongs to them without hiding the course
  // behind it.
  auto arc = engine::Material::CreateTransparent(
      "JumpLinkArc", Color(kShortcutColor.r, kShortcutColor.g, kShortcutColor.b, 0.4f));
  // The arc can be looked at from either side, and a single-sided surface would vanish from one of
  // them.
  arc->doubleSided = true;
  markers->arcMaterial = arc;
  markers->markersRoot = GameObject::Create("JumpLinkMarkersRoot")->transform();
}

}  // namespace scenes
