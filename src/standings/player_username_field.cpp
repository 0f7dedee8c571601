/*
 * Keeps a text field and the stored player name in step: typing writes to UsernameManager, and
 * ending the edit reads the stored name back. Both subscriptions run from OnAwake to OnAwakeEnd.
 */
#include "standings/player_username_field.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "standings/username_manager.h"

namespace Stepdash {

void PlayerUsernameField::ShowStoredName() {
  // Set without notifying, so that showing the name does not come back through onValueChanged and
  // store it again.
  if (engine::ui::InputField* field = inputField.Get())
    field->SetTextWithoutNotify(UsernameManager::PlayerUsername());
}

void PlayerUsernameField::OnAwake() {
  GameBehaviour::OnAwake();
  engine::ui::InputField* field = inputField.Get();
  if (!field) {
    engine::Log::Warning(
        "PlayerUsernameField : OnAwake : no input field; the name cannot be typed");
    return;
  }
  ShowStoredName();
  valueChanged_ = engine::Subscription(field->onValueChanged, [](const std::string& typed) {
    UsernameManager::SetPlayerUsername(typed);
  });
  endEdit_ =
      engine::Subscription(field->onEndEdit, [this](const std::string&) { ShowStoredName(); });
}

void PlayerUsernameField::OnAwakeEnd() {
  valueChanged_.Reset();
  endEdit_.Reset();
  GameBehaviour::OnAwakeEnd();
}

void PlayerUsernameField::OnLoadGame() {
  GameBehaviour::OnLoadGame();
  // Each load turns the field's object on, whatever state it was left in.
  gameObject()->SetActive(true);
}

}  // namespace Stepdash
