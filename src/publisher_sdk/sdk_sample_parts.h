#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "publisher_sdk/cohort_behaviour.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Text;
}

namespace BriskSample {

/// The sample screen's background is the cohort's "Background" colour
/// (white when the cohort has none), on the camera of its own object.
class CohortBackgroundColor : public Brisk::CohortBehaviour {
 public:
  engine::Ref<engine::Camera> targetCamera;

  void OnAwake() override;
  void OnCohortSet(const Brisk::Cohort& cohort) override;
};

/// "AB Test Variant ID = " + the cohort's variant, on the label of its own
/// object.
class VariantIDLabel : public Brisk::CohortBehaviour {
 public:
  engine::Ref<engine::ui::Text> label;

  void OnAwake() override;
  void OnCohortSet(const Brisk::Cohort& cohort) override;
};

/// Turns its object about `rotateAxis`, `rotateSpeed` degrees a second: the
/// screen is alive.
class Rotate : public engine::Behaviour {
 public:
  float rotateSpeed = 90;
  engine::Vector3 rotateAxis{0.5f, 1, 0.25f};

  void Update() override;
};

}  // namespace BriskSample
