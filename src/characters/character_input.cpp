/*
 * Clears the stick on every continue, through a subscription held until OnAwakeEnd resets it.
 */
#include "characters/character_input.h"

#include "game_flow/continue_manager.h"

namespace Stepdash {

void Character_Input::OnAwake() {
  continue_ = engine::Subscription(GameFramework::SimpleGame::ContinueManager::onContinue,
                                   [this] { OnContinue(); });
}

}  // namespace Stepdash
