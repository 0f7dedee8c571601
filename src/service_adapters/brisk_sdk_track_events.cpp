#include "service_adapters/brisk_sdk_track_events.h"

#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "game_flow/score_manager.h"
#include "publisher_sdk/brisk_sdk.h"

namespace Stepdash {
namespace {

using GameFramework::SimpleGame::LevelManager;

// Read when the hook runs: a completion reaches us before the level grows,
// so a game's start and end carry the same level.
int ReportedLevel() { return LevelManager::UseLeveling() ? LevelManager::Level() : -1; }

// The play's score as the score manager keeps it; a scene without one
// scores nothing.
int ReportedScore() {
  const auto* scores = GameFramework::SimpleGame::ScoreManager::Instance();
  return scores ? scores->Score() : 0;
}

}  // namespace

void BriskSDKTrackEvents::OnAwake() {
  GameBehaviour::OnAwake();
  gameOverConfirmed_ =
      engine::Subscription(GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed,
                           [this] { OnGameOverConfirmed(); });
  skipLevel_ = engine::Subscription(GameFramework::Game::onSkipLevel,
                                    [] { Brisk::BriskSDK::TrackEvent("skip"); });
}

void BriskSDKTrackEvents::OnAwakeEnd() {
  gameOverConfirmed_.Reset();
  skipLevel_.Reset();
  GameBehaviour::OnAwakeEnd();
}

void BriskSDKTrackEvents::OnGameStart() {
  GameBehaviour::OnGameStart();
  Brisk::BriskSDK::NotifyGameStart(ReportedLevel());
}

void BriskSDKTrackEvents::OnLevelCompleted() {
  GameBehaviour::OnLevelCompleted();
  Brisk::BriskSDK::NotifyGameEnd(ReportedScore(), true, ReportedLevel());
}

void BriskSDKTrackEvents::OnGameOverConfirmed() {
  // Without levels every confirmed game over counts as a finished game.
  Brisk::BriskSDK::NotifyGameEnd(ReportedScore(), !LevelManager::UseLeveling(), ReportedLevel());
}

}  // namespace Stepdash
