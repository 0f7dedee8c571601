#include "game_flow/game_screen_button.h"

#include "engine/core/singleton.h"
#include "game_flow/game.h"

namespace GameFramework {

GameScreenButton* GameScreenButton::Instance() { return engine::Singleton<GameScreenButton>::instance(); }

void GameScreenButton::ResetStatics() {
  onDown.Clear();
  onDownDuringGamePlay.Clear();
  onUp.Clear();
  onUpDuringGamePlay.Clear();
}

void GameScreenButton::Awake() {
  if (!engine::Singleton<GameScreenButton>::Claim(this)) return;
  // The finger that tapped restart is usually still down when the reloaded
  // scene wakes; its release must not count as a tap on the new cover.
  if (primaryPointerHeld && primaryPointerHeld()) ignoreNextDown = true;
}

void GameScreenButton::OnDestroy() { engine::Singleton<GameScreenButton>::Release(this); }

void GameScreenButton::OnPointerDown() {
  pressed = true;
  TriggerDown();
}

void GameScreenButton::OnPointerUp() {
  pressed = false;
  TriggerUp();
}

void GameScreenButton::TriggerDown() {
  if (ignoreNextDown) {
    ignoreNextDown = false;
    return;
  }
  Game* game = Game::Instance();
  if (!game) return;
  // Checked before the start, so the tap that starts the play is no
  // during-play press; its release is a during-play release.
  if (game->IsGamePlay()) onDownDuringGamePlay.Raise();
  if (handleRestart && game->CanRestart()) restartButtonDown = true;
  if (game->IsCover()) game->GameStart();
  onDown.Raise();
}

void GameScreenButton::TriggerUp() {
  Game* game = Game::Instance();
  if (game) {
    if (game->IsGamePlay()) onUpDuringGamePlay.Raise();
    if (restartButtonDown && handleRestart && game->CanRestart()) game->Restart();
  }
  onUp.Raise();
  restartButtonDown = false;
}

}  // namespace GameFramework
