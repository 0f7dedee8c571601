/*
 * Turns a racer's rank into an activator index, 1 for first place and 0 otherwise. Loading sets 0,
 * the game start applies the current rank, and later rank changes apply themselves through the
 * subscription.
 */
#include "standings/first_place_marker_anchor_activator.h"

#include "engine/core/log.h"
#include "game_flow/game.h"
#include "presentation/activator.h"
#include "standings/placement.h"
#include "standings/player.h"

namespace Stepdash {

void FirstPlaceMarkerAnchorActivator::OnAwake() {
  GameBehaviour::OnAwake();
  Player* owner = player.Get();
  Placement* placement = owner ? owner->placement.Get() : nullptr;
  if (!placement) {
    engine::Log::Warning(
        "FirstPlaceMarkerAnchorActivator : OnAwake : no player with a placement; the crown never "
        "comes to this racer");
    return;
  }
  rankChange_ = engine::Subscription(placement->onPlacementValueChange, [this](int) {
    const GameFramework::Game* game = GameFramework::Game::Instance();
    // Rank changes before the start are ignored, which keeps the anchor off after loading;
    // OnGameStart then reads whatever rank has been reached by that time.
    if (game && game->IsGameStarted()) Apply();
  });
}

void FirstPlaceMarkerAnchorActivator::OnAwakeEnd() {
  // The callback captures this object, so the subscription must end with it.
  rankChange_.Reset();
  GameBehaviour::OnAwakeEnd();
}

void FirstPlaceMarkerAnchorActivator::OnLoadGame() {
  GameBehaviour::OnLoadGame();
  if (Activator* a = activator.Get()) a->SetSelectedIndex(0);
}

void FirstPlaceMarkerAnchorActivator::OnGameStart() {
  GameBehaviour::OnGameStart();
  Apply();
}

void FirstPlaceMarkerAnchorActivator::Apply() {
  const Player* owner = player.Get();
  const Placement* placement = owner ? owner->placement.Get() : nullptr;
  // A missing placement selects 0, the same as any rank other than 1.
  if (Activator* a = activator.Get())
    a->SetSelectedIndex(placement && placement->Value() == 1 ? 1 : 0);
}

}  // namespace Stepdash
