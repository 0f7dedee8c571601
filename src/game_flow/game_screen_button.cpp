#include "game_flow/game_screen_button.h"

#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"
#include "game_flow/game.h"

namespace GameFramework {
namespace {
// Touch finger ids are small and never negative; the mouse takes one of its own.
constexpr int kMouseFinger = 1 << 30;
}  // namespace

GameScreenButton* GameScreenButton::Instance() {
  return engine::Singleton<GameScreenButton>::instance();
}

void GameScreenButton::Awake() {
  if (!engine::Singleton<GameScreenButton>::Claim(this)) return;
  // The finger that tapped restart is usually still down when the reloaded
  // scene wakes; its release must not count as a tap on the new cover.
  if (PrimaryPointerHeld()) ignoreNextDown = true;
}

bool GameScreenButton::PrimaryPointerHeld() {
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
    if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return true;
  }
  return !engine::Input::simulateTouchWithMouse && engine::Input::GetMouseButton(0);
}

bool GameScreenButton::TakenByInterface(engine::Vector2 renderPixel) {
  auto* ui = engine::Scene::Active().FindSystem<engine::ui::UiSystem>();
  engine::ui::Graphic* hit = ui ? ui->Raycast(renderPixel) : nullptr;
  if (!hit) return false;
  using Events = engine::ui::ExecuteEvents;
  return Events::GetEventHandler<engine::ui::IPointerDownHandler>(hit->gameObject()) ||
         Events::GetEventHandler<engine::ui::IPointerClickHandler>(hit->gameObject());
}

void GameScreenButton::Update() {
  // The swallowed press is the one held from the previous scene; once it is
  // lifted without reaching us, the next tap is the player's own.
  if (ignoreNextDown && !PrimaryPointerHeld()) ignoreNextDown = false;
  if (!readTapsFromInput) return;
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (inputFingerId_ < 0 && touch.phase == engine::TouchPhase::Began &&
        !TakenByInterface(touch.position)) {
      inputFingerId_ = touch.fingerId;
      OnPointerDown();
    } else if (touch.fingerId == inputFingerId_ && (touch.phase == engine::TouchPhase::Ended ||
                                                    touch.phase == engine::TouchPhase::Canceled)) {
      inputFingerId_ = -1;
      OnPointerUp();
    }
  }
  if (!engine::Input::simulateTouchWithMouse) {
    if (inputFingerId_ < 0 && engine::Input::GetMouseButtonDown(0) &&
        !TakenByInterface(engine::Input::mousePosition())) {
      inputFingerId_ = kMouseFinger;
      OnPointerDown();
    } else if (inputFingerId_ == kMouseFinger && engine::Input::GetMouseButtonUp(0)) {
      inputFingerId_ = -1;
      OnPointerUp();
    }
  }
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

void GameScreenButton::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
  OnPointerDown();
}

void GameScreenButton::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) { OnPointerUp(); }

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
