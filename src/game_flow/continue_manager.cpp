#include "game_flow/continue_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game_flow/game.h"

namespace GameFramework::SimpleGame {

void ContinueManager::NotifyContinueOpportunity() {
  if (stage_ != EContinueStage::Idle) {
    engine::Log::Warning(
        "ContinueManager : NotifyContinueOpportunity : an offer is already running");
    return;
  }
  // With no continue left the game over is final at once: waiting for an
  // offer that never comes would leave the play hanging in game over.
  if (continueUsedThisPlay >= maxContinueByPlay) {
    engine::Log::Info("ContinueManager : NotifyContinueOpportunity : no continue left");
    NotifyGameOverConfirmed();
    return;
  }
  const uint64_t offer = ++offer_;
  stage_ = EContinueStage::AwaitingAnswer;
  waitForContinueCanBeCalledConfirmation = true;
  engine::Ref<ContinueManager> self(this);
  NotifyContinueOpportunity([self, offer](bool canContinue) {
    if (ContinueManager* manager = self.Get()) manager->OnContinueCanBeCalled(offer, canContinue);
  });
}

void ContinueManager::NotifyContinueOpportunity(std::function<void(bool)> onContinueCanBeCalled) {
  // The base has nothing to offer a continue for: the game over is final.
  onContinueCanBeCalled(false);
}

void ContinueManager::OnContinueCanBeCalled(uint64_t offer, bool canContinue) {
  // Answers to another question of the ads layer, or to an offer that ended
  // meanwhile, reach us too.
  if (offer != offer_ || stage_ != EContinueStage::AwaitingAnswer ||
      !waitForContinueCanBeCalledConfirmation)
    return;
  waitForContinueCanBeCalledConfirmation = false;
  if (!canContinue) {
    ConfirmGameOver();
    return;
  }
  stage_ = EContinueStage::Countdown;
  continueCountdownRemainingTime = continueCountdownDuration;
  continueCountdownInProgress = true;
  onContinueCountdownToggle.Raise(true);
}

void ContinueManager::AskForContinue() {
  if (stage_ != EContinueStage::Countdown) return;
  StopCountdown();
  stage_ = EContinueStage::AdShowing;
  OnAskForContinue();
}

void ContinueManager::DeclineContinue() {
  if (stage_ != EContinueStage::Countdown) return;
  StopCountdown();
  ConfirmGameOver();
}

void ContinueManager::OnAskForContinue() { Continue(); }

std::function<void(bool)> ContinueManager::AnswerToAsk() {
  engine::Ref<ContinueManager> self(this);
  const uint64_t offer = offer_;
  return [self, offer](bool canContinue) {
    ContinueManager* manager = self.Get();
    if (!manager || manager->offer_ != offer) return;
    manager->NotifyAskForContinueAnswer(canContinue);
  };
}

void ContinueManager::NotifyAskForContinueAnswer(bool canContinue) {
  if (stage_ != EContinueStage::AdShowing) return;
  if (canContinue) {
    Continue();
  } else {
    ConfirmGameOver();
  }
}

void ContinueManager::Continue() {
  EndOffer();
  ++continueUsedThisPlay;
  continueCountdownInProgress = false;
  onContinueCountdownToggle.Raise(false);
  if (Game* game = Game::Instance(); game && game->IsGameOver()) game->CancelGameOver();
  engine::Log::Info("Continue");
  onContinue.Raise();
}

void ContinueManager::NotifyGameOverConfirmed() { onGameOverConfirmed.Raise(); }

void ContinueManager::ConfirmGameOver() {
  EndOffer();
  NotifyGameOverConfirmed();
}

void ContinueManager::EndOffer() {
  ++offer_;
  stage_ = EContinueStage::Idle;
  waitForContinueCanBeCalledConfirmation = false;
}

void ContinueManager::StopCountdown() {
  if (!continueCountdownInProgress) return;
  continueCountdownInProgress = false;
  onContinueCountdownToggle.Raise(false);
}

void ContinueManager::Update() {
  if (!continueCountdownInProgress) return;
  continueCountdownRemainingTime -= engine::Time::deltaTime();
  if (continueCountdownRemainingTime > 0) return;
  StopCountdown();
  ConfirmGameOver();
}

void ContinueManager::OnLoadGame() {
  StopCountdown();
  EndOffer();
  continueUsedThisPlay = 0;
}

void ContinueManager::OnLoadGameEnd(bool /*reloadSceneAfter*/) {
  // A restart or quit in the middle of an offer turns it down, whatever
  // stage it had reached.
  if (stage_ == EContinueStage::Idle) return;
  StopCountdown();
  ConfirmGameOver();
}

void ContinueManager::OnLevelCompleted() {
  StopCountdown();
  EndOffer();
}

}  // namespace GameFramework::SimpleGame
