/*
 * Computes one steering step into a result, changing neither the tuning nor the inputs. It picks a
 * turn rate, lets a wrong-way heading override it and cancel the speed, applies the recovery ramp,
 * turns the heading and builds the velocity from the turned heading. The caller must pass the
 * returned state into the next step, otherwise the ramp and the heading never advance.
 */
#include "characters/character_movement_step.h"

#include <cmath>

#include "characters/character_manager.h"
#include "engine/math/mathf.h"

namespace Stepdash {

MovementStepResult StepMovement(const CharacterManager& m, const MovementStepState& state,
                                const MovementStepInput& input) {
  MovementStepResult out;
  out.state = state;
  engine::Vector2& heading = out.state.forwardDirection;
  const engine::Vector2 s = input.stick;
  float forward = s.y * m.moveForwardSpeed * input.forwardSpeedScale;
  float lateral = s.x * m.moveLeftRightSpeed;

  float turnRate = 0;
  if (input.inTheAir) {
    turnRate = m.turnSpeed_inAir;
  } else {
    turnRate = m.turnSpeed;
    const engine::Vector2 path = input.pathForward;
    // Measured before any snap, so the turn rate and the wrong-way test below still see how far
    // the heading had strayed.
    const float angle = engine::Vector2::Angle(heading, path);
    out.measuredAngleFromPath = true;
    out.angleFromPath = angle;
    if (m.snapToPath) heading = path;
    if (m.turnProportionalToAngleFromPath) {
      const float p = engine::Mathf::InverseLerp(m.angleFromPathMin, m.angleFromPathMax, angle);
      const float curve = m.turnSpeedProgressionCurve.Evaluate(p);
      turnRate = m.turnSpeedMin + (m.turnSpeedMax - m.turnSpeedMin) * curve;
      out.turnedByAngleFromPath = true;
      out.anglePercent = p;
      out.turnSpeedPercent = curve;
    }
    if (angle >= m.wrongWay_beginAngle) {
      // Restarted on each wrong-way step, so the ramp grows only once the angle is back under the
      // limit.
      out.state.leaveWrongWayTransitionTime = 0;
      out.state.leavingWrongWayTransitionInProgress = true;
      const float w = m.wrongWayProgressionCurve.Evaluate(
          engine::Mathf::InverseLerp(m.wrongWay_beginAngle, m.wrongWay_endAngle, angle));
      // Blends towards the wrong-way rate: from 100 to 300 with w at 0.5 gives 200.
      turnRate = turnRate + (m.wrongWay_turnSpeed - turnRate) * w;
      forward = 0;
      lateral = 0;
    }
  }
  out.turnSpeed = turnRate;

  if (out.state.leavingWrongWayTransitionInProgress) {
    out.state.leaveWrongWayTransitionTime += input.dt;
    // A zero duration means no ramp at all.
    float k = m.leaveWrongWayTransitionDuration > 0
                  ? out.state.leaveWrongWayTransitionTime / m.leaveWrongWayTransitionDuration
                  : 1.0f;
    if (k >= 1) {
      k = 1;
      out.state.leavingWrongWayTransitionInProgress = false;
    }
    lateral *= k;
    forward *= k;
  }

  if (input.inTheAir || m.canRotateOnPath) {
    // Degrees per second become radians for this step: full stick at 90 degrees per second over
    // 0.02 s turns 1.8 degrees. A positive angle turns right, taking (0, 1) towards (1, 0).
    const float r = s.x * turnRate * input.dt * engine::Mathf::Deg2Rad;
    const float cosR = std::cos(r);
    const float sinR = std::sin(r);
    const engine::Vector2 d = heading;
    heading = {d.x * cosR + d.y * sinR, d.y * cosR - d.x * sinR};
  }
  out.leftRightDirection = {heading.y, -heading.x};
  out.velocity = {out.leftRightDirection.x * lateral + heading.x * forward,
                  out.leftRightDirection.y * lateral + heading.y * forward};
  return out;
}

}  // namespace Stepdash
