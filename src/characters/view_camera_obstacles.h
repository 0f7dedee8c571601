#pragma once

#include <vector>

#include "engine/core/component_cache.h"
#include "engine/core/object.h"
#include "packages/virtual_camera/camera_obstacles.h"

namespace engine {
class Transform;
}

namespace Stepdash {

class Character;
class Stairs;

/// What the play camera must keep out of: every step of the course (as the
/// staircase lays its boxes out) and every racer under `racersRoot` but the
/// followed one (a ball around its drawn hips). Read from the course data
/// and the drawn poses, never from the physics world, so the camera cannot
/// change a race.
class View_CameraObstacles : public packages::virtual_camera::CameraObstacleSource {
 public:
  engine::Ref<Stairs> stairs;
  /// Parent of the racers' objects.
  engine::Ref<engine::Transform> racersRoot;
  /// The racer the camera follows: looked through.
  engine::Ref<Character> ignoredCharacter;
  /// Metres around a racer's hips the camera keeps clear of.
  float racerRadius = 0.6f;

  float SweepFree(const engine::Vector3& a_rOrigin, const engine::Vector3& a_rDirection,
                  float a_fLength, float a_fRadius) const override;

 private:
  // Each racer's character, looked for by the camera's sweeps every frame.
  mutable std::vector<engine::ComponentCache<Character>> characterOf_;
};

}  // namespace Stepdash
