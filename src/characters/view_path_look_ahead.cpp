#include "characters/view_path_look_ahead.h"

#include <cmath>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "course/stairs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Stepdash {

engine::Vector3 View_PathLookAhead::PathPoint(const Stairs& stairs, float progress) {
  const int count = stairs.StepCount();
  if (count == 0) return engine::Vector3::zero();
  const auto& steps = stairs.StepDescriptions();
  const int index = static_cast<int>(std::floor(progress));
  if (index < 0) {
    const StepDescription& first = steps.front();
    return first.topBackCenter + (first.topFrontCenter - first.topBackCenter) * progress;
  }
  if (index >= count) {
    const StepDescription& last = steps.back();
    return last.topFrontCenter + (last.topFrontCenter - last.topBackCenter) * (progress - static_cast<float>(count));
  }
  const StepDescription& step = steps[static_cast<size_t>(index)];
  return engine::Vector3::Lerp(step.topBackCenter, step.topFrontCenter, progress - static_cast<float>(index));
}

bool View_PathLookAhead::Leads(engine::Vector3& a_rBase, engine::Vector3& a_rFollowLead,
                               engine::Vector3& a_rLookAtLead) const {
  const Character* followed = character.Get();
  const CharacterBody* body = followed ? followed->body.Get() : nullptr;
  const Stairs* course = stairs.Get();
  if (!body || !course || course->StepCount() == 0) return false;
  const CharacterBody_GroundSensor* sensor = body->groundSensor.Get();
  const float progress = sensor ? sensor->Progress() : 0.0f;
  // The leads are offsets along the path from where the racer is on it, so
  // a racer off the centre line keeps its place in the picture.
  const engine::Vector3 here = PathPoint(*course, progress);
  a_rBase = body->Position_Visual();
  a_rFollowLead = PathPoint(*course, progress + followLeadInSteps) - here + engine::Vector3(0, followHeight, 0);
  a_rLookAtLead = PathPoint(*course, progress + lookAtLeadInSteps) - here + engine::Vector3(0, lookAtHeight, 0);
  return true;
}

void View_PathLookAhead::UpdateTargets(float a_fDeltaTime) {
  engine::Vector3 base;
  engine::Vector3 followLead;
  engine::Vector3 lookAtLead;
  if (!Leads(base, followLead, lookAtLead)) return;
  if (!hasLeads_ || leadSmoothTime <= 0 || a_fDeltaTime <= 0) {
    if (!hasLeads_ || leadSmoothTime <= 0) {
      followLead_ = followLead;
      lookAtLead_ = lookAtLead;
      followLeadVelocity_ = lookAtLeadVelocity_ = engine::Vector3::zero();
    }
    hasLeads_ = true;
  } else {
    followLead_ = engine::Vector3::SmoothDamp(followLead_, followLead, followLeadVelocity_, leadSmoothTime, a_fDeltaTime);
    lookAtLead_ = engine::Vector3::SmoothDamp(lookAtLead_, lookAtLead, lookAtLeadVelocity_, leadSmoothTime, a_fDeltaTime);
  }
  if (engine::Transform* t = followTarget.Get()) t->SetPosition(base + followLead_);
  if (engine::Transform* t = lookAtTarget.Get()) t->SetPosition(base + lookAtLead_);
}

void View_PathLookAhead::SnapTargets() {
  hasLeads_ = false;
  UpdateTargets(0);
}

void View_PathLookAhead::LateUpdate() { UpdateTargets(engine::Time::deltaTime()); }

}  // namespace Stepdash
