#include "racers/ia_player_random_color.h"

#include <algorithm>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "presentation/comfort_options.h"
#include "presentation/hsb_color.h"
#include "racers/ia_manager.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_user_base.h"

namespace Stepdash {

engine::Color IAPlayer_RandomColor::ColourSafeColor(float hue) {
  // Seven colours that stay apart for red-, green- and blue-weak eyes alike,
  // in an order where neighbouring hues differ in lightness too.
  static constexpr engine::Color kPalette[] = {
      {0.941f, 0.894f, 0.259f, 1},  // yellow
      {0.000f, 0.447f, 0.698f, 1},  // blue
      {0.902f, 0.624f, 0.000f, 1},  // orange
      {0.000f, 0.620f, 0.451f, 1},  // bluish green
      {0.337f, 0.706f, 0.914f, 1},  // sky blue
      {0.835f, 0.369f, 0.000f, 1},  // vermilion
      {0.800f, 0.475f, 0.655f, 1},  // reddish purple
  };
  constexpr int kColours = static_cast<int>(std::size(kPalette));
  const int index = std::clamp(static_cast<int>(hue * kColours), 0, kColours - 1);
  return kPalette[index];
}

bool IAPlayer_RandomColor::DrawColor(engine::Color& color) const {
  const IAManager* manager = IAManager::Instance();
  if (!manager) {
    engine::Log::Warning(
        "IAPlayer_RandomColor : DrawColor : no IAManager; the opponent keeps its colour");
    return false;
  }
  // The three draws come first, whatever the ranges: a reversed range must
  // not shift every later draw of the race.
  const float hue = engine::Random::Range(0.0f, 1.0f);
  const float saturation = engine::Random::Range(manager->sMin, manager->sMax);
  const float value = engine::Random::Range(manager->vMin, manager->vMax);
  if (!(manager->sMin <= manager->sMax) || !(manager->vMin <= manager->vMax)) {
    engine::Log::Warning(
        "IAPlayer_RandomColor : DrawColor : empty saturation or value range; the opponent keeps "
        "its colour");
    return false;
  }
  color = HSBColor(hue, saturation, value, 1).ToColor();
  // The colour-safe palette picks by the same draw, so the race's later
  // draws stay where they are.
  if (ComfortOptions::ColourSafe()) color = ColourSafeColor(hue);
  return true;
}

VorAvod::Skin* IAPlayer_RandomColor::ColorSkin() const { return colorSkin_.Get(); }

void IAPlayer_RandomColor::OnAwake() {
  // The colour skin lives under the racer and goes with it.
  engine::GameObject* object = engine::GameObject::Create("RandomColorSkin", transform());
  auto* skin = object->AddComponent<VorAvod::Skin>();
  colorSkin_ = skin;
  colorItems_.clear();
  for (const std::string& name : colorItemNames) {
    auto* item = object->AddComponent<VorAvod::SkinItem_Color>();
    item->skinItemName = name;
    colorItems_.emplace_back(item);
  }
}

void IAPlayer_RandomColor::ApplyColor(const engine::Color& color) {
  debug_color = color;
  VorAvod::Skin* skin = colorSkin_.Get();
  VorAvod::SkinUserBase* user = skinUser.Get();
  if (!skin || !user) {
    engine::Log::Warning(
        "IAPlayer_RandomColor : ApplyColor : no skin user for the opponent's colour");
    return;
  }
  for (const auto& item : colorItems_) {
    if (VorAvod::SkinItem_Color* c = item.Get()) c->SetColor(color);
  }
  // The colour has a layer of its own above the drawn character skin, which
  // still gives everything else whenever that skin is drawn.
  if (user->GetSkin(skinLayer) == skin) {
    user->NotifySkinChange();
  } else {
    user->SetSkin(skinLayer, skin);
  }
}

void IAPlayer_RandomColor::OnLoadGame() {
  engine::Color color;
  if (DrawColor(color)) ApplyColor(color);
}

}  // namespace Stepdash
