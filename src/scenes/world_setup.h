#pragma once

#include <memory>

namespace engine {
class Camera;
class Material;
class Mesh;
}  // namespace engine

namespace Stepdash {
class SkyBackdrop;
}

namespace scenes {

/// A step's box, one unit each way like the collider, with its shading in
/// the vertex colours: the tread at the material's colour with a lighter
/// band along its front edge (the nose a runner aims for), the sides and
/// the riser a little darker. Shared by every step.
std::shared_ptr<engine::Mesh> StepMesh();

/// What the world around the course is made of, for the themes to recolour.
struct WorldParts {
  Stepdash::SkyBackdrop* sky = nullptr;
  std::shared_ptr<engine::Material> nearHills;
  std::shared_ptr<engine::Material> farHills;
  std::shared_ptr<engine::Material> shore;
  std::shared_ptr<engine::Material> clouds;
};

/// The air the course floats in: the sky dome that follows `camera`, a ring
/// of islands far below, a paler ring beyond them, and clouds drifting
/// around and beneath the course. Laid out from a fixed table, so it draws
/// nothing from the game's random generator.
WorldParts AddWorldToRaceScene(engine::Camera* camera);

}  // namespace scenes
