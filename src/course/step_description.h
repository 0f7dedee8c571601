#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Stepdash {

/// One step of the staircase as data (Stairs::StepDescription), copied by
/// value. All vectors are in world space. A default description is all zero,
/// the rotation too: that is what an empty staircase answers.
struct StepDescription {
  /// Turn of the flight that produced this step (0 for the first step).
  float curvatureInDegree = 0;
  /// Middle of the back edge of the top face.
  engine::Vector3 topBackCenter;
  /// Middle of the front edge of the top face.
  engine::Vector3 topFrontCenter;
  /// Middle of the front edge of the bottom face: the next step's topBackCenter.
  engine::Vector3 bottomFrontCenter;
  /// Direction of descent along the step.
  engine::Vector3 forward;
  /// up x forward.
  engine::Vector3 right;
  /// The step's up axis, shared by the whole staircase.
  engine::Vector3 up;
  /// Centre of the step's box.
  engine::Vector3 center;
  /// Box size: x = width across the path, y = height, z = length along it.
  engine::Vector3 size;
  /// Maps local +z to forward and local +y to up.
  engine::Quaternion rotation{0, 0, 0, 0};

  StepDescription() = default;
  /// A step whose top face starts at `topBackCenter` and runs `length` along
  /// `forward`; its box hangs `height` below the top face.
  StepDescription(engine::Vector3 topBackCenter, engine::Vector3 forward, engine::Vector3 up,
                  float length, float width, float height, float curvatureInDegree);

  /// Middle of the top face: center + up * (size.y / 2).
  engine::Vector3 TopCenter() const { return center + up * (size.y * 0.5f); }
};

}  // namespace Stepdash
