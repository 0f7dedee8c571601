/*
 * Translates game events into publisher SDK calls and builds the scene objects this needs. Start
 * and level completion come through overridden handlers, while a confirmed game over and a skip
 * come through subscriptions made in `OnAwake` and dropped in `OnAwakeEnd`.
 */
#include "service_adapters/sdk_game_events_reporter.h"

#include "engine/core/game_object.h"
#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_manager.h"
#include "service_adapters/brisk_sdk_privacy_caller.h"
#include "service_adapters/privacy_manager.h"

namespace Stepdash {
namespace {

using GameFramework::SimpleGame::LevelManager;

// The level is read at the moment of each report and not stored.
int ReportedLevel() { return LevelManager::UseLeveling() ? LevelManager::Level() : -1; }

}  // namespace

void SDKGameEventsReporter::OnGameStart() {
  GameBehaviour::OnGameStart();
  Brisk::BriskSDK::NotifyGameStart(ReportedLevel());
}

void SDKGameEventsReporter::OnAwake() {
  GameBehaviour::OnAwake();
  // There is no `OnGameOver` override: ending the game there would also end one that is then
  // continued.
  gameOverConfirmed_ =
      engine::Subscription(GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed,
                           [this] { OnGameOverConfirmed(); });
  skipLevel_ = engine::Subscription(GameFramework::Game::onSkipLevel,
                                    [] { Brisk::BriskSDK::TrackEvent("skip"); });
}

void SDKGameEventsReporter::OnAwakeEnd() {
  // The callback captures `this`, so the subscription must not outlive the object.
  gameOverConfirmed_.Reset();
  skipLevel_.Reset();
  GameBehaviour::OnAwakeEnd();
}

void SDKGameEventsReporter::OnGameOverConfirmed() {
  // Without levels every confirmed game over counts as a finished game.
  const bool leveling = LevelManager::UseLeveling();
  // On level 4 with leveling this sends (0, false, 4), a lost game; without leveling it sends (0,
  // true, -1).
  Brisk::BriskSDK::NotifyGameEnd(0, !leveling, ReportedLevel());
}

void SDKGameEventsReporter::OnLevelCompleted() {
  GameBehaviour::OnLevelCompleted();
  Brisk::BriskSDK::NotifyGameEnd(0, true, ReportedLevel());
}

void AddPublisherSdkToScene() {
  engine::GameObject::Create(BriskInternal::BriskSDKManager::kTypeName)
      ->AddComponent<BriskInternal::BriskSDKManager>();
  engine::GameObject::Create("SDKGameEventsReporter")->AddComponent<SDKGameEventsReporter>();
  // The game's way to the privacy settings (the options panel's button).
  engine::GameObject* privacy = engine::GameObject::Create("PrivacyManager");
  // The manager is added before the caller, because a caller that registers with no manager
  // present has to wait and logs a warning.
  privacy->AddComponent<PrivacyManager>();
  privacy->AddComponent<BriskSDKPrivacyCaller>();
}

void ResetPublisherSdk() { Brisk::BriskSDK::ResetForNextRun(); }

}  // namespace Stepdash
