#include "game_flow/debug_manager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/ui/text.h"
#include "game_flow/game.h"
#include "presentation/activator.h"

namespace GameFramework {

namespace {
// A fresh run asks for no overlay until its command line does.
const engine::StaticResetRegistration kResetDebugRequest([] {
  DebugManager::debugRequested = false;
});
}  // namespace

bool DebugManager::DebugEnabled() {
  const DebugManager* manager = Instance();
  return manager && manager->isActiveAndEnabled() && manager->debugEnabled &&
         manager->forceUseDebugInBuild;
}

void DebugManager::Update() {
  if (debugEnabled == debugWasEnabled) return;
  debugWasEnabled = debugEnabled;
  onDebugChange.Raise();
}

void DebugActivator::Awake() {
  debugChange_ = engine::Subscription(DebugManager::onDebugChange, [this] { Apply(); });
  Apply();
}

void DebugActivator::OnDestroy() { debugChange_.Reset(); }

void DebugActivator::Apply() {
  if (Stepdash::Activator* a = activator.Get())
    a->SetSelectedIndex(DebugManager::DebugEnabled() ? 1 : 0);
}

void Debug_ActivateOnlyInDebug::Awake() {
  // Subscribed for the object's whole life, so it can come back on while off.
  debugChange_ = engine::Subscription(DebugManager::onDebugChange, [this] {
    gameObject()->SetActive(DebugManager::DebugEnabled());
  });
  gameObject()->SetActive(DebugManager::DebugEnabled());
}

void Debug_ActivateOnlyInDebug::OnDestroy() { debugChange_.Reset(); }

namespace {
// Far beyond any play; keeps the rounding inside the integer's range.
constexpr double kLongestShown = 1e15;

long long WholeSeconds(float seconds) {
  const double s = static_cast<double>(seconds);
  if (!std::isfinite(s)) return 0;
  return std::llround(std::fmax(-kLongestShown, std::fmin(kLongestShown, s)));
}
}  // namespace

std::string Debug_PlayTime::Format(float seconds) {
  const long long whole = WholeSeconds(seconds);
  const unsigned long long digits = static_cast<unsigned long long>(std::llabs(whole));
  char text[32];
  std::snprintf(text, sizeof text, "%s%llu:%02llu", whole < 0 ? "-" : "", digits / 100,
                digits % 100);
  return text;
}

void Debug_PlayTime::Update() {
  engine::ui::Text* text = textComponent.Get();
  const Game* game = Game::Instance();
  if (!text || !game) return;
  // Written only when the shown number changes: the overlay draws every frame.
  const long long whole = WholeSeconds(game->PlayTime());
  if (whole == shown_) return;
  shown_ = whole;
  text->text = Format(game->PlayTime());
}

}  // namespace GameFramework
