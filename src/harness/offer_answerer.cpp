/*
 * Presses a virtual finger on the offer buttons, as a small state machine stepped once per frame.
 * LateUpdate first finishes a tap under way, then looks at the continue offer, then at the skip
 * offer. Each offer has a timer that must reach thinkingSeconds and a flag that stops a second
 * tap.
 */
#include "harness/offer_answerer.h"

#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/ui_tree.h"
#include "game_flow/continue_manager.h"
#include "game_flow/game.h"

namespace harness {

using GameFramework::Game;
using GameFramework::SimpleGame::ContinueManager;

OfferAnswerer* OfferAnswerer::Install(ContinueAnswer continueAnswer, SkipAnswer skipAnswer) {
  auto* answerer = engine::ComponentBuilderUtility::BuildComponent<OfferAnswerer>();
  engine::DontDestroyOnLoad(answerer->gameObject());
  answerer->continueAnswer = continueAnswer;
  answerer->skipAnswer = skipAnswer;
  return answerer;
}

void OfferAnswerer::OnDestroy() {
  if (finger_.isDown()) finger_.Up();
}

bool OfferAnswerer::Tap(const std::string& path) {
  engine::Vector2 centre;
  // On false the caller's flag stays unset, so the tap is tried again next frame.
  if (!engine::ui::UiTree::TapPoint(path, &centre)) return false;
  finger_.Down(centre);
  // The next LateUpdate counts down to 1 and the one after to 0, which lifts the finger. Until
  // then both timers stand still.
  tapFramesLeft_ = 2;
  return true;
}

void OfferAnswerer::LateUpdate() {
  if (tapFramesLeft_ > 0 && --tapFramesLeft_ == 0) finger_.Up();
  if (finger_.isDown()) return;
  const float dt = engine::Time::unscaledDeltaTime();

  const ContinueManager* continues = ContinueManager::Instance();
  if (continues && continues->CountdownInProgress()) {
    offerSeenFor_ += dt;
    if (!answeredOffer_ && offerSeenFor_ >= thinkingSeconds) {
      if (continueAnswer == ContinueAnswer::Accept) answeredOffer_ = Tap(kContinueButton);
      if (continueAnswer == ContinueAnswer::Decline) answeredOffer_ = Tap(kDeclineButton);
    }
  } else {
    offerSeenFor_ = 0;
    answeredOffer_ = false;
  }

  const Game* game = Game::Instance();
  if (!game || !game->IsGamePlay()) {
    playSeenFor_ = 0;
    // Leaving play clears the timer, but the skip may be tapped again only once a game is seen
    // that has not started.
    if (game && !game->IsGameStarted()) skipTapped_ = false;
    return;
  }
  playSeenFor_ += dt;
  if (skipAnswer == SkipAnswer::Always && !skipTapped_ && playSeenFor_ >= thinkingSeconds)
    skipTapped_ = Tap(kSkipButton);
}

}  // namespace harness
