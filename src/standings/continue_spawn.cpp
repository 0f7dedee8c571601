/*
 * Works out where a continued racer stands, first from the step its character last walked on, then
 * from a step index looked up on the stairs.
 */
#include "standings/continue_spawn.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "course/stairs.h"
#include "course/step.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "standings/player.h"

namespace Stepdash {

namespace {

const Step* LastWalkedStepOf(const Player* player) {
  // Each link may be empty, and a null is carried through to the end, so the caller needs just one
  // test for all the cases.
  const Character* character = player ? player->character.Get() : nullptr;
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  return sensor ? sensor->LastWalkedStep() : nullptr;
}

}  // namespace

ContinuePose ComputeContinuePose(const Player* mainPlayer, int fallbackStepIndex) {
  if (const Step* step = LastWalkedStepOf(mainPlayer)) {
    return {step->TopFrontCenter(), step->transform()->rotation()};
  }
  // A racer that died before touching a step (or no racer at all) starts
  // again where the mode starts its human.
  engine::Log::Warning("GameMode : OnContinue : no last walked step, continuing on step " +
                       std::to_string(fallbackStepIndex));
  const Stairs* stairs = Stairs::Instance();
  // With no stairs to ask, the pose is the world origin without rotation, so the caller gets a
  // usable value in every case.
  if (!stairs) return {engine::Vector3::zero(), engine::Quaternion::Identity()};
  const StepDescription d = stairs->GetStep(fallbackStepIndex);
  return {d.topFrontCenter, d.rotation};
}

}  // namespace Stepdash
