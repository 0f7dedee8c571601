/*
 * Two of these parts follow the cohort: OnAwake fills a missing reference from the part's own
 * object, and OnCohortSet applies the cohort's values to it, doing nothing when the reference is
 * still empty. The third turns its object every frame.
 */
#include "publisher_sdk/sdk_sample_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "publisher_sdk/cohort.h"

namespace BriskSample {

void CohortBackgroundColor::OnAwake() {
  if (!targetCamera) targetCamera = GetComponent<engine::Camera>();
}

void CohortBackgroundColor::OnCohortSet(const Brisk::Cohort& cohort) {
  engine::Camera* camera = targetCamera.Get();
  if (!camera) return;
  // The shipped cohorts carry no background: the sample shows white then.
  engine::Color background = engine::Color::white();
  cohort.TryGetColor("Background", background);
  camera->backgroundColor = background;
}

void VariantIDLabel::OnAwake() {
  if (!label) label = GetComponent<engine::ui::Text>();
}

void VariantIDLabel::OnCohortSet(const Brisk::Cohort& cohort) {
  if (engine::ui::Text* text = label.Get())
    text->text = "AB Test Variant ID = " + std::to_string(cohort.variantID);
}

void Rotate::Update() {
  // Scaling by the frame's duration keeps the turning speed independent of the frame rate: 90
  // degrees a second over a frame of 0.02 seconds is 1.8 degrees.
  engine::Transform* t = transform();
  t->SetLocalRotation(t->localRotation() *
                      engine::Quaternion::AngleAxis(rotateSpeed * engine::Time::deltaTime(),
                                                    rotateAxis.normalized()));
}

}  // namespace BriskSample
