/*
 * Turns five moments of the play into interstitial offers. Four overrides run the base handler
 * first and then call the shared function; the fifth has no such handler and listens to the
 * continue manager's static event through a subscription that `OnDestroy` ends.
 */
#include "service_adapters/interstitial_placement.h"

#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "service_adapters/ads_manager.h"

namespace Stepdash {

void NotifyInterstitialPlacement() {
  if (AdsManager* ads = AdsManager::Instance()) ads->NotifyInterstitialPlacementOpportunity();
}

void InterstitialPlacementAtGameOver::OnGameOver() {
  GameBehaviour::OnGameOver();
  NotifyInterstitialPlacement();
}

void InterstitialPlacementOnGameOverConfirmed::Awake() {
  confirmed_ = engine::Subscription(GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed,
                                    [] { NotifyInterstitialPlacement(); });
}

void InterstitialPlacementOnLevelCompleted::OnLevelCompleted() {
  GameBehaviour::OnLevelCompleted();
  NotifyInterstitialPlacement();
}

void InterstitialPlacementOnLoadGame::OnLoadGame() {
  GameBehaviour::OnLoadGame();
  // The base handler has already run here, so a skipped first load loses only the offer.
  if (notOnFirstLoadGame && GameFramework::Game::IsFirstGameLoadStatic()) return;
  NotifyInterstitialPlacement();
}

void InterstitialPlacementOnLoadGameEnd::OnLoadGameEnd(bool reloadSceneAfter) {
  GameBehaviour::OnLoadGameEnd(reloadSceneAfter);
  NotifyInterstitialPlacement();
}

}  // namespace Stepdash
