/*
 * Keeps the panel's open flag, its displayed group and its claim on the back key in step by
 * changing them together in SetOpen.
 */
#include "game_flow/options_menu.h"

#include "engine/core/log.h"
#include "engine/input/back_key.h"
#include "game_flow/game.h"
#include "presentation/activator.h"

namespace GameFramework {

void OptionsMenu::SetOpen(bool value) {
  open = value;
  if (value) {
    engine::BackKey::Claim(this, [this] { Close(); });
  } else {
    engine::BackKey::Release(this);
  }
  if (Stepdash::Activator* a = activator.Get()) a->SetSelectedIndex(value ? 1 : 0);
}

// Calls SetOpen directly: Close does nothing while `open` is already false, so the activator would
// keep its old group.
void OptionsMenu::OnEnable() { SetOpen(false); }

void OptionsMenu::OnDisable() { Close(); }

void OpenOptionsMenu::OnClick() {
  if (OptionsMenu* menu = optionsMenu.Get()) {
    menu->Open(!menu->IsOpen());
  } else {
    engine::Log::Warning("OpenOptionsMenu : OnClick : no options menu set");
  }
}

void RestartButton::OnClick() {
  if (Game* game = Game::Instance()) game->Restart();
}

}  // namespace GameFramework
