#include "game_flow/select_mode_radio_button.h"

#include "engine/ui/toggle.h"
#include "game_flow/game_mode_manager.h"
#include "game_flow/game_screen_button.h"

namespace UniGameMode {

void SelectModeRadioButton::OnAwake() {
  gameModeChange_ =
      engine::Subscription(GameModeManager::onGameModeChange, [this] { ShowCurrentMode(); });
  ShowCurrentMode();
}

void SelectModeRadioButton::OnDestroy() {
  gameModeChange_.Reset();
  ToggleBase::OnDestroy();
}

void SelectModeRadioButton::ShowCurrentMode() {
  engine::ui::Toggle* t = button.Get();
  const GameModeManager* modes = GameModeManager::Instance();
  // Only the toggle of the current mode turns on; the group turns the
  // others off, with their value events, so their labels follow. Our own
  // event then sets the mode it already is, which does nothing.
  if (t && modes && modes->GameMode() == gameMode) t->SetIsOn(true);
}

void SelectModeRadioButton::OnValueChange(bool value) {
  if (!value) return;
  if (GameModeManager* modes = GameModeManager::Instance()) modes->SetGameMode(gameMode);
}

void AdaptFontToToggleState::OnAwake() {
  if (engine::ui::Toggle* t = button.Get()) OnValueChange(t->isOn());
}

void AdaptFontToToggleState::OnValueChange(bool value) {
  if (engine::ui::Text* text = textComponent.Get())
    text->fontStyle = value ? selectedFont : notSelectedFont;
}

void TransmitClickToGameScreenButtonWhenClickAgain::Awake() {
  if (!button) button = GetComponent<engine::ui::Toggle>();
}

void TransmitClickToGameScreenButtonWhenClickAgain::OnPointerDown(
    engine::ui::PointerEventData& /*eventData*/) {
  const engine::ui::Toggle* t = button.Get();
  if (!t || !t->isOn()) return;
  if (GameFramework::GameScreenButton* screen = GameFramework::GameScreenButton::Instance())
    screen->TriggerDown();
}

}  // namespace UniGameMode
