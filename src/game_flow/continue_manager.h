#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/event.h"
#include "game_flow/game_behaviour_singleton_template.h"

namespace GameFramework::SimpleGame {

/// Where the one offer of a play stands.
enum class EContinueStage : int {
  /// No offer: the play runs, or its game over is final.
  Idle = 0,
  /// Asked whether a continue can be offered; the answer is awaited.
  AwaitingAnswer = 1,
  /// The countdown screen is up.
  Countdown = 2,
  /// The player accepted; the rewarded ad is playing.
  AdShowing = 3,
};

/// The second chance after a game over: at most `maxContinueByPlay` per
/// play, each offered as a `continueCountdownDuration` countdown once the
/// variant says a continue can be called. A continue clears the game over
/// and raises `onContinue`; every refusal (no offer, timeout, declined, a
/// failed ad, a load end or quit mid-offer, no continue left) raises
/// `onGameOverConfirmed` exactly once for that game over.
///
/// Each offer carries a generation: answers that arrive for an offer that
/// has already ended (an ad callback after a restart) are dropped.
///
/// The base never offers a continue (`NotifyContinueOpportunity` does not
/// answer) and continues at once when asked; `ContinueManager_Ads` asks the
/// ads layer.
class ContinueManager : public GameBehaviourSingletonTemplate<ContinueManager> {
 public:
  /// The play goes on after a game over.
  static inline engine::StaticEvent<> onContinue;
  /// With `continueCountdownInProgress`, whenever the countdown starts or stops.
  static inline engine::StaticEvent<bool> onContinueCountdownToggle;
  /// The game over is final for this play.
  static inline engine::StaticEvent<> onGameOverConfirmed;

  // Designer values.
  int maxContinueByPlay = 1;
  /// Seconds the offer stays up.
  float continueCountdownDuration = 5;

  // State of the play.
  bool continueCountdownInProgress = false;
  float continueCountdownRemainingTime = 0;
  int continueUsedThisPlay = 0;
  bool waitForContinueCanBeCalledConfirmation = false;

  float CountdownRemainingTime() const { return continueCountdownRemainingTime; }
  bool CountdownInProgress() const { return continueCountdownInProgress; }
  EContinueStage Stage() const { return stage_; }

  /// Starts an offer for the game over that just happened, or confirms it
  /// at once when the play has no continue left.
  void NotifyContinueOpportunity();
  /// The player wants to continue; only during the countdown.
  void AskForContinue();
  /// The player turned the offer down ("No thanks"); only during the countdown.
  void DeclineContinue();
  /// Raises `onGameOverConfirmed`.
  void NotifyGameOverConfirmed();
  /// The variant's answer to `OnAskForContinue`: continue, or confirm the
  /// game over. Ignored unless the current offer is waiting for it.
  void NotifyAskForContinueAnswer(bool canContinue);

  void Update() override;

 protected:
  /// Asks whether a continue can be offered; `onContinueCanBeCalled` takes
  /// the answer, now or later. The base never answers.
  virtual void NotifyContinueOpportunity(std::function<void(bool)> onContinueCanBeCalled);
  /// The player accepted: the base continues at once; a variant shows its
  /// ad and answers through `AnswerToAsk()`.
  virtual void OnAskForContinue();
  /// A callback for `NotifyAskForContinueAnswer` bound to the current
  /// offer: it does nothing once that offer has ended or the manager is gone.
  std::function<void(bool)> AnswerToAsk();

  void OnLoadGame() override;
  void OnLoadGameEnd(bool reloadSceneAfter) override;
  void OnLevelCompleted() override;

 private:
  void OnContinueCanBeCalled(uint64_t offer, bool canContinue);
  void StopCountdown();
  void Continue();
  /// Ends the current offer (its late answers are dropped) and confirms.
  void ConfirmGameOver();
  /// Ends the current offer without a word.
  void EndOffer();

  EContinueStage stage_ = EContinueStage::Idle;
  uint64_t offer_ = 0;
};

}  // namespace GameFramework::SimpleGame
