/*
 * Gives an opponent a random skin from the skin manager when it is enabled, and leaves the current
 * skin alone when something needed is absent.
 */
#include "racers/ia_select_skin.h"

#include "engine/core/log.h"
#include "racers/ia_skin_manager.h"
#include "skins/skin_user_base.h"

namespace Stepdash {

void IASelectSkin::OnEnable() {
  const IASkinManager* manager = IASkinManager::Instance();
  VorAvod::SkinUserBase* user = skinOverride.Get();
  if (!manager || !user) {
    engine::Log::Warning(
        "IASelectSkin : OnEnable : no IASkinManager or skin user; the opponent keeps its skin");
    return;
  }
  // Each enabling draws again, so the skin may change.
  VorAvod::Skin* skin = manager->GetRandomIASkin();
  if (!skin) {
    engine::Log::Warning(
        "IASelectSkin : OnEnable : no character skin to draw; the opponent keeps its skin");
    return;
  }
  user->SetSkin(skinLayer, skin);
}

}  // namespace Stepdash
