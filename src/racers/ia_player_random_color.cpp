#include "racers/ia_player_random_color.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "presentation/hsb_color.h"
#include "racers/ia_manager.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_user_base.h"

namespace Stepdash {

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
  // The colour sits over whatever skin the layer held (the character skin
  // drawn for this opponent), which still gives everything else.
  VorAvod::Skin* below = user->GetSkin(skinLayer);
  if (below != skin) skin->parentSkin = below;
  if (below == skin) {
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
