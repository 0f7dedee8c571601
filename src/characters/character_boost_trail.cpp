#include "characters/character_boost_trail.h"

#include "characters/character.h"
#include "characters/character_boost.h"
#include "characters/character_colors.h"
#include "characters/character_model.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"

namespace Stepdash {

void Character_Boost_Trail::SetCharacter(Stepdash::Character* value) {
  character = value;
  Retarget();
}

void Character_Boost_Trail::Start() { Retarget(); }

void Character_Boost_Trail::Retarget() {
  engine::TrailRenderer* trail = trailEffect.Get();
  const Stepdash::Character* c = character.Get();
  const CharacterModel* model = c ? c->model.Get() : nullptr;
  const engine::Renderer* part = model ? model->trailRenderComponent.Get() : nullptr;
  // Our trail draws its own material each frame, so there is nothing more to
  // refresh than the followed part.
  if (trail && part) trail->SetTarget(part->transform());
}

void Character_Boost_Trail::UpdateTrail() {
  engine::TrailRenderer* trail = trailEffect.Get();
  if (!trail) return;
  const Stepdash::Character* c = character.Get();
  const Character_Boost* boost = c ? c->boost.Get() : nullptr;
  const bool show = boost && boost->IsBoosting();
  if (trail->enabled() != show) trail->SetEnabled(show);
  // The racer's own trail colour, read every frame (it changes without an
  // event); the trail keeps its designer alphas and fades to nothing.
  if (const CharacterColors* colors = c ? c->colors.Get() : nullptr) {
    const engine::Color tint = colors->TrailColor();
    trail->startColor = tint.WithAlpha(trail->startColor.a);
    trail->endColor = tint.WithAlpha(trail->endColor.a);
  }
}

}  // namespace Stepdash
