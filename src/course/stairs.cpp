#include "course/stairs.h"

#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace Stepdash {

using engine::Vector3;

Stairs* Stairs::Instance() { return engine::Singleton<Stairs>::instance(); }

StepDescription Stairs::GetStep(int index) const {
  if (steps.empty()) return StepDescription();
  // Callers compute indices (a step before the racer, a link's start); a
  // negative one must not read before the list.
  if (index < 0) return steps.front();
  if (index >= StepCount()) return steps.back();
  return steps[static_cast<size_t>(index)];
}

Vector3 Stairs::FirstStepTopBackCenter() const { return transform()->position(); }
Vector3 Stairs::FirstStepForward() const { return transform()->forward(); }
Vector3 Stairs::FirstStepUp() const { return transform()->up(); }

void Stairs::ComputeStairsInfos() {
  GenerateSteps();
  lastStep = steps.empty() ? StepDescription() : steps.back();
  stairsInfoComputed = true;
}

void Stairs::GenerateSteps() {
  steps.clear();
  size_t total = 1;
  for (const FlightOfSteps& flight : flightOfStepsList) {
    if (flight.stepCount > 0) total += static_cast<size_t>(flight.stepCount);
  }
  steps.reserve(total);

  steps.emplace_back(FirstStepTopBackCenter(), FirstStepForward(), FirstStepUp(), stepSpacing,
                     stepWidth, stepHeight, 0.0f);
  for (const FlightOfSteps& flight : flightOfStepsList) {
    for (int i = 0; i < flight.stepCount; ++i) {
      const StepDescription& previous = steps.back();
      const Vector3 forward =
          engine::Quaternion::AngleAxis(flight.curvatureInDegree, previous.up) * previous.forward;
      // Built into a local first: emplacing straight from `previous` could
      // read it after the list has grown.
      StepDescription next(previous.bottomFrontCenter, forward, previous.up, stepSpacing, stepWidth,
                           stepHeight, flight.curvatureInDegree);
      steps.push_back(next);
    }
  }
}

void Stairs::Awake() {
  if (!engine::Singleton<Stairs>::Claim(this)) return;
  if (!stairsInfoComputed) ComputeStairsInfos();
}

void Stairs::OnDestroy() { engine::Singleton<Stairs>::Release(this); }

}  // namespace Stepdash
