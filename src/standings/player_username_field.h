#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace engine::ui {
class InputField;
}

namespace Stepdash {

/// The player's name field on the title screen. It shows the stored name;
/// every change of the typed text is stored as the player's name (made safe
/// by `UsernameManager::SetPlayerUsername`, an empty text storing a
/// generated guest name), and at the end of the edit the field shows what
/// was stored, so a cleared field shows its new guest name.
class PlayerUsernameField : public GameFramework::GameBehaviour {
 public:
  engine::Ref<engine::ui::InputField> inputField;

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override;

 private:
  void ShowStoredName();

  engine::Subscription valueChanged_;
  engine::Subscription endEdit_;
};

}  // namespace Stepdash
