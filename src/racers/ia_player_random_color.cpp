#include "racers/ia_player_random_color.h"

#include <cmath>
#include <memory>

#include "characters/character.h"
#include "characters/character_model.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "racers/ia_manager.h"
#include "racers/ia_player.h"
#include "standings/placement.h"
#include "standings/player.h"

namespace Stepdash {

engine::Color IAPlayer_RandomColor::HSVToRGB(float hue, float saturation, float value) {
  const float h = (hue - std::floor(hue)) * 6.0f;
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float s = engine::Mathf::Clamp01(saturation);
  const float v = engine::Mathf::Clamp01(value);
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

bool IAPlayer_RandomColor::DrawColor(engine::Color& color) const {
  const IAManager* manager = IAManager::Instance();
  if (!manager) {
    engine::Log::Warning("IAPlayer_RandomColor : DrawColor : no IAManager; the opponent keeps its colour");
    return false;
  }
  // A reversed range has no colour in it; say so rather than paint one.
  if (!(manager->sMin <= manager->sMax) || !(manager->vMin <= manager->vMax)) {
    engine::Log::Warning(
        "IAPlayer_RandomColor : DrawColor : empty saturation or value range; the opponent keeps its colour");
    return false;
  }
  const float hue = engine::Random::Range(0.0f, 1.0f);
  const float saturation = engine::Random::Range(manager->sMin, manager->sMax);
  const float value = engine::Random::Range(manager->vMin, manager->vMax);
  color = HSVToRGB(hue, saturation, value);
  return true;
}

void IAPlayer_RandomColor::ApplyColor(const engine::Color& color) {
  debug_color = color;
  const IAPlayer* ia = iaPlayer.Get();
  const Player* owner = ia ? ia->player.Get() : nullptr;
  const Character* character = owner ? owner->character.Get() : nullptr;
  if (!character) {
    engine::Log::Warning("IAPlayer_RandomColor : ApplyColor : no opponent character to paint");
    return;
  }
  if (CharacterModel* model = character->model.Get()) {
    // One material for the racer's parts, so they still draw together.
    std::shared_ptr<engine::Material> paint;
    for (const auto& part : model->mainColorRenderers) {
      engine::Renderer* renderer = part.Get();
      if (!renderer) continue;
      if (!paint) {
        paint = renderer->sharedMaterial() ? std::make_shared<engine::Material>(*renderer->sharedMaterial())
                                           : engine::Material::Create("OpponentColor");
        paint->color = color;
      }
      renderer->SetSharedMaterial(paint);
    }
  }
  if (const Placement* placement = owner->placement.Get()) {
    if (engine::ui::Text* label = placement->textComponent.Get()) label->color = color;
  }
}

void IAPlayer_RandomColor::OnLoadGame() {
  engine::Color color;
  if (DrawColor(color)) ApplyColor(color);
}

}  // namespace Stepdash
