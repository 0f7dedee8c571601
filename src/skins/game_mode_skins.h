#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "skins/skin_item_applicator_base.h"
#include "skins/skin_selector.h"

namespace UniGameMode {
class GameModeManager;
}

namespace VorAvod {

/// The skin preset of one game mode: selected whenever that mode becomes
/// the current one, so the skin restorer stores the choice.
class SelectSkinOnGameMode : public SkinSelector {
 public:
  std::string gameMode = "Classic";

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameModeChange();

  engine::Subscription gameModeChange_;
};

/// Sets the game mode from the string item of the mode's skin, so the mode
/// stored through the skin comes back at the next launch.
class SkinItemApplicator_SetGameMode : public SkinItemApplicator_StringBase {
 public:
  /// The manager on the same object when not set.
  engine::Ref<UniGameMode::GameModeManager> gameModeManager;

 protected:
  void OnStringChange(const std::string& a_sValue) override;
};

}  // namespace VorAvod
