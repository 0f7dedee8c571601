/*
 * Scans the computed steps from the top and records, for each start it tries, the first later step
 * that a running fall would reach within the tuned time, turn and distance. The links go to the
 * staircase's links component, whose cached routes are dropped with the old list. The steps must
 * be built before this runs, or there is nothing to scan.
 */
#include "course/stairs_jump_links_generator.h"

#include <cmath>
#include <vector>

#include "characters/character_manager.h"
#include "course/physics_utility.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "engine/core/log.h"
#include "engine/math/vector2.h"

namespace Stepdash {

using engine::Vector2;
using engine::Vector3;

void StairsJumpLinksGenerator::GenerateLinks() {
  Stairs* source = stairs.Get();
  if (!source) {
    engine::Log::Warning("StairsJumpLinksGenerator : GenerateLinks : no stairs set");
    return;
  }
  Stairs_JumpLinks* links = source->stairs_JumpLinks.Get();
  if (!links) {
    engine::Log::Warning(
        "StairsJumpLinksGenerator : GenerateLinks : the stairs have no jump links component");
    return;
  }
  const CharacterManager* tuning = characterManager.Get();
  if (!tuning) {
    engine::Log::Warning("StairsJumpLinksGenerator : GenerateLinks : no character manager set");
    return;
  }
  // Cleared only after every reference is checked, so a failed call keeps the old links.
  links->jumpLinks.clear();
  links->ForgetRoutes();

  const std::vector<StepDescription>& steps = source->StepDescriptions();
  const int n = source->StepCount();
  const float speed = tuning->moveForwardSpeed;
  // Wide, so a huge designer spacing cannot wrap the index around.
  long long i = 0;
  while (i < n) {
    const StepDescription& a = steps[static_cast<size_t>(i)];
    const Vector3 aTop = a.TopCenter();
    const Vector2 heading = Vector2(a.forward.x, a.forward.z).normalized();
    bool linked = false;
    for (long long j = i + 1; j < n && !linked; ++j) {
      const Vector3 d = steps[static_cast<size_t>(j)].TopCenter() - aTop;
      // The height difference alone sets the fall time; its sign is dropped because later steps
      // lie lower.
      const float t = PhysicsUtility::ComputeFallDuration_NoInitialVelocity(std::fabs(d.y));
      if (t < minJumpAirTime || t > maxJumpAirTime) continue;
      const float angle = Vector2::Angle(heading, Vector2(d.x, d.z));
      const float distance = Vector3(d.x, 0, d.z).magnitude();
      // At speed 10, a 2.5 second fall covers 25 units; a step 26 units away misses by 1 and
      // passes a radius of 2.
      if (angle < minJumpTurnAngle || angle > maxJumpTurnAngle ||
          std::fabs(t * speed - distance) > jumpStepTargetRadius) {
        continue;
      }
      links->jumpLinks.push_back(JumpLink{static_cast<int>(i), static_cast<int>(j)});
      linked = true;
    }
    // After a link from step 5 with a spacing of 20, the next start tried is 25. Spacings below 2,
    // zero and negatives included, still advance by 1, so the loop ends.
    i += (linked && minSpaceBetweenLinkStart >= 2) ? minSpaceBetweenLinkStart : 1;
  }
}

void StairsJumpLinksGenerator::Awake() { GenerateLinks(); }

}  // namespace Stepdash
