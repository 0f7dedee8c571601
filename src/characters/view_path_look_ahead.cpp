/*
 * Places the camera's follow and look-at targets ahead of the racer along the course, and moves
 * the camera back where the path would leave the picture. Each LateUpdate, Frame works out the
 * wanted leads and pull-back from the racer's progress, and UpdateTargets smooths them and adds
 * the leads to the racer's drawn position. SnapTargets forgets the smoothed state, so that the
 * wanted values apply at once.
 */
#include "characters/view_path_look_ahead.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_movement.h"
#include "course/stairs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "packages/virtual_camera/virtual_camera.h"

namespace Stepdash {

// Progress counts in steps: the whole part picks the step and the fraction runs from the back to
// the front edge of its top, so 2.25 lies a quarter of the way along the step at index 2. Beyond
// either end the outermost step is extended in a straight line: on a course of 10 steps, 10.5 lies
// half a step top past the last front edge. A course without steps gives zero.
engine::Vector3 View_PathLookAhead::PathPoint(const Stairs& stairs, float progress) {
  const int count = stairs.StepCount();
  if (count == 0) return engine::Vector3::zero();
  const auto& steps = stairs.StepDescriptions();
  // Floor, not a plain cast: -0.5 must become -1 to reach the branch before the first step, where
  // a cast would give 0.
  const int index = static_cast<int>(std::floor(progress));
  if (index < 0) {
    const StepDescription& first = steps.front();
    return first.topBackCenter + (first.topFrontCenter - first.topBackCenter) * progress;
  }
  if (index >= count) {
    const StepDescription& last = steps.back();
    return last.topFrontCenter +
           (last.topFrontCenter - last.topBackCenter) * (progress - static_cast<float>(count));
  }
  const StepDescription& step = steps[static_cast<size_t>(index)];
  return engine::Vector3::Lerp(step.topBackCenter, step.topFrontCenter,
                               progress - static_cast<float>(index));
}

// Answers the factor for the base offset, from 1 to `maxPullBack`, at which the next `framedSteps`
// points of the path fit the picture's width. All distances are horizontal, split into a part
// along the heading and a part across it.
float View_PathLookAhead::WantedPullBack(const Stairs& a_rStairs, float a_fProgress,
                                         const engine::Vector3& a_rBase) const {
  const packages::virtual_camera::VirtualCamera* camera = virtualCamera.Get();
  const Character* followed = character.Get();
  const Character_Movement* movement = followed ? followed->movement.Get() : nullptr;
  // Leaving here for a maximum of 1 or less also keeps the clamp at the end valid, as its upper
  // bound may not lie below its lower one.
  if (!camera || !movement || maxPullBack <= 1) return 1;
  engine::Vector2 heading = movement->MovementForwardDirection2D();
  if (heading.sqrMagnitude() < 1e-6f) return 1;
  heading = heading.normalized();
  // The heading turned a quarter to the right, seen from above: (0, 1) gives (1, 0).
  const engine::Vector2 right{heading.y, -heading.x};

  // How far behind the racer the camera stands at the base offset.
  const engine::Vector3 offset = camera->RigRotation() * baseFollowOffset;
  // An offset behind the racer projects to a negative number, hence the sign. The offset counts
  // from the follow target, which itself leads the racer, so that lead is taken off: a projection
  // of -6 and a lead of 2 steps spaced 0.5 leave 5.
  const float baseBack =
      -(offset.x * heading.x + offset.z * heading.y) - followLeadInSteps * a_rStairs.stepSpacing;
  // The result is divided by this distance at the end, so it has to be clearly positive.
  if (baseBack <= 0.1f) return 1;
  // Half the picture's width as a slope, with a margin so the path does not
  // run along the very edge.
  const engine::Camera* output = engine::Camera::main();
  const float aspect = output ? output->aspect() : 9.0f / 16.0f;
  // The field of view is taken as the vertical angle, and the aspect turns it into a width: 60
  // degrees at aspect 1 gives 0.7 * 0.577, about 0.4.
  const float halfWidth =
      0.7f * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * std::max(0.1f, aspect);

  // A point of the path lies inside the picture when the camera stands far
  // enough behind the racer for its sideways distance to fit.
  float wanted = baseBack;
  // Past the last step there is no more road to show.
  const float last = static_cast<float>(a_rStairs.StepCount());
  for (int k = 1; k <= framedSteps && a_fProgress + static_cast<float>(k) <= last; ++k) {
    const engine::Vector3 d = PathPoint(a_rStairs, a_fProgress + static_cast<float>(k)) - a_rBase;
    const float along = d.x * heading.x + d.z * heading.y;
    const float across = std::fabs(d.x * right.x + d.z * right.y);
    // The camera must stand across / halfWidth behind the point, which is `along` less behind the
    // racer. A point 4 to the side and 3 ahead, at a half width of 0.4, needs 10 - 3 = 7; with a
    // base distance of 5 the factor becomes 1.4.
    wanted = std::max(wanted, across / halfWidth - along);
  }
  return std::clamp(wanted / baseBack, 1.0f, maxPullBack);
}

// Computes the unsmoothed goal for this moment and changes no state of its own. On false the
// framing is left unfilled, so the caller must not use it. A body without a ground sensor counts
// as standing at progress 0.
bool View_PathLookAhead::Frame(Framing& a_rFraming) const {
  const Character* followed = character.Get();
  const CharacterBody* body = followed ? followed->body.Get() : nullptr;
  const Stairs* course = stairs.Get();
  if (!body || !course || course->StepCount() == 0) return false;
  const CharacterBody_GroundSensor* sensor = body->groundSensor.Get();
  const float progress = sensor ? sensor->Progress() : 0.0f;
  // The leads are offsets along the path from where the racer is on it, so
  // a racer off the centre line keeps its place in the picture.
  const engine::Vector3 here = PathPoint(*course, progress);
  a_rFraming.base = body->Position_Visual();
  a_rFraming.followLead =
      PathPoint(*course, progress + followLeadInSteps) - here + engine::Vector3(0, followHeight, 0);
  engine::Vector3 middle = engine::Vector3::zero();
  // At least one point, so the average below never divides by zero. At progress 5 with 3 aimed
  // steps it is the mean of the path points at 6, 7 and 8.
  const int aimed = std::max(1, aimedSteps);
  for (int k = 1; k <= aimed; ++k) middle += PathPoint(*course, progress + static_cast<float>(k));
  a_rFraming.lookAtLead =
      middle / static_cast<float>(aimed) - here + engine::Vector3(0, lookAtHeight, 0);
  a_rFraming.pullBack = WantedPullBack(*course, progress, a_rFraming.base);
  return true;
}

// Only the leads and the pull-back are smoothed. The racer's position is added afterwards as it
// is, so the targets keep up with the racer while the view eases into bends.
void View_PathLookAhead::UpdateTargets(float a_fDeltaTime) {
  Framing framing;
  if (!Frame(framing)) return;
  if (!hasLeads_ || leadSmoothTime <= 0 || a_fDeltaTime <= 0) {
    // A frame without elapsed time also comes this way; when leads exist and smoothing is on, it
    // keeps them and their velocities untouched.
    if (!hasLeads_ || leadSmoothTime <= 0) {
      followLead_ = framing.followLead;
      lookAtLead_ = framing.lookAtLead;
      pullBack_ = framing.pullBack;
      followLeadVelocity_ = lookAtLeadVelocity_ = engine::Vector3::zero();
      pullBackVelocity_ = 0;
    }
    hasLeads_ = true;
  } else {
    followLead_ = engine::Vector3::SmoothDamp(followLead_, framing.followLead, followLeadVelocity_,
                                              leadSmoothTime, a_fDeltaTime);
    lookAtLead_ = engine::Vector3::SmoothDamp(lookAtLead_, framing.lookAtLead, lookAtLeadVelocity_,
                                              leadSmoothTime, a_fDeltaTime);
    pullBack_ = engine::Mathf::SmoothDamp(pullBack_, framing.pullBack, pullBackVelocity_,
                                          leadSmoothTime, a_fDeltaTime);
  }
  if (engine::Transform* t = followTarget.Get()) t->SetPosition(framing.base + followLead_);
  if (engine::Transform* t = lookAtTarget.Get()) t->SetPosition(framing.base + lookAtLead_);
  if (packages::virtual_camera::VirtualCamera* camera = virtualCamera.Get()) {
    // Scaled from the base offset, not from the camera's current one, so the factor does not
    // compound from frame to frame. Height grows with distance: (0, 3, -6) at 1.5 becomes (0, 4.5,
    // -9).
    camera->followOffset = baseFollowOffset * pullBack_;
    const engine::Vector3 towardAim = lookAtLead_ - followLead_;
    // The two leads must lie more than 0.01 apart horizontally, or their difference gives no
    // dependable direction and the yaw stays as it is.
    if (turnTowardAim > 0 && towardAim.x * towardAim.x + towardAim.z * towardAim.z > 1e-4f) {
      // The heading's rig turns the camera first this frame; this swings it on.
      const engine::Vector3 rig = camera->RigRotation().eulerAngles();
      const float aimYaw = std::atan2(towardAim.x, towardAim.z) * engine::Mathf::Rad2Deg;
      // Keeps the pitch and goes the share `turnTowardAim` of the way to the aim: from yaw 0
      // toward 20 at 0.5 gives 10. Because it starts from the rig's current yaw, the heading has
      // to be set anew beforehand; otherwise the next frame would go on from 10 to 15.
      camera->SetRigRotation(engine::Quaternion::Euler(
          rig.x, engine::Mathf::LerpAngle(rig.y, aimYaw, turnTowardAim), 0));
    }
  }
}

void View_PathLookAhead::SnapTargets() {
  // Clearing the flag makes the zero time below take the wanted values instead of keeping the old
  // ones. If no framing is available yet, the flag stays cleared and the first frame that has one
  // snaps.
  hasLeads_ = false;
  UpdateTargets(0);
}

void View_PathLookAhead::LateUpdate() { UpdateTargets(engine::Time::deltaTime()); }

}  // namespace Stepdash
