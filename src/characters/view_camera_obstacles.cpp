/*
 * Answers how far a camera sphere can travel along a direction before a step or a racer stops it.
 * SweepFree starts from the full length and lets each obstacle shorten it; later tests sweep only
 * the length still free, so the smallest value remains.
 */
#include "characters/view_camera_obstacles.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_body.h"
#include "course/stairs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Stepdash {

float View_CameraObstacles::SweepFree(const engine::Vector3& a_rOrigin,
                                      const engine::Vector3& a_rDirection, float a_fLength,
                                      float a_fRadius) const {
  float free = a_fLength;
  if (const Stairs* course = stairs.Get()) {
    for (const StepDescription& step : course->StepDescriptions()) {
      // Most steps are far from a sweep of a few metres: a cheap test first.
      const float reach = free + a_fRadius + step.size.magnitude();
      // The reach uses the box's full diagonal, twice what its corners need, so it cannot skip a
      // step the sweep would hit. With 4 free, radius 0.2 and a box of (2, 1, 2), whose diagonal
      // is 3, steps centred more than 7.2 away are skipped.
      if ((step.center - a_rOrigin).sqrMagnitude() > reach * reach) continue;
      free = std::min(free, packages::virtual_camera::SweepSphereAgainstBox(
                                a_rOrigin, a_rDirection, free, a_fRadius, step.center,
                                step.rotation, step.size * 0.5f));
    }
  }
  if (const engine::Transform* root = racersRoot.Get()) {
    const Character* ignored = ignoredCharacter.Get();
    // One cache per child, matched by index; sized on each sweep because the number of racers may
    // have changed since the last.
    characterOf_.resize(static_cast<size_t>(root->childCount()));
    for (int i = 0; i < root->childCount(); ++i) {
      const engine::Transform* racer = root->GetChild(i);
      const Character* character =
          racer ? characterOf_[static_cast<size_t>(i)].Get(racer->gameObject()) : nullptr;
      const CharacterBody* body = character ? character->body.Get() : nullptr;
      if (!body || character == ignored) continue;
      free = std::min(free, packages::virtual_camera::SweepSphereAgainstSphere(
                                a_rOrigin, a_rDirection, free, a_fRadius, body->Position_Visual(),
                                racerRadius));
    }
  }
  return free;
}

}  // namespace Stepdash
