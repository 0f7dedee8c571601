#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/input/input_feed.h"

namespace harness {

/// How the bot answers the continue offer after a fall.
enum class ContinueAnswer { Accept, Decline, Ignore };
/// Whether the bot takes the skip offer of the play screen.
enum class SkipAnswer { Never, Always };

/// Answers the game's offers as a player would: a finger of its own taps
/// the real buttons by name, once each is on screen and usable, after a
/// moment to read it. Accepting taps "Continue/Panel/ContinueButton",
/// declining "Continue/NoThanksButton", ignoring lets the countdown run
/// out; a skip taps "Play/SkipOffer/SkipButton" once per load.
class OfferAnswerer : public engine::Behaviour {
 public:
  static inline const std::string kContinueButton = "Continue/Panel/ContinueButton";
  static inline const std::string kDeclineButton = "Continue/NoThanksButton";
  static inline const std::string kSkipButton = "Play/SkipOffer/SkipButton";

  ContinueAnswer continueAnswer = ContinueAnswer::Accept;
  SkipAnswer skipAnswer = SkipAnswer::Never;
  /// Seconds an offer is looked at before the answer.
  float thinkingSeconds = 0.5f;

  /// Creates it on its own object, kept across scene loads.
  static OfferAnswerer* Install(ContinueAnswer continueAnswer, SkipAnswer skipAnswer);

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  /// Taps the named element now, if it is there; true when it did.
  bool Tap(const std::string& path);

  engine::VirtualFinger finger_;
  int tapFramesLeft_ = 0;
  float offerSeenFor_ = 0;
  float playSeenFor_ = 0;
  bool answeredOffer_ = false;
  bool skipTapped_ = false;
};

}  // namespace harness
