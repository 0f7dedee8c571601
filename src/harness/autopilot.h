#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_cache.h"
#include "engine/core/object.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector2.h"

namespace Stepdash {
class Character;
class HumanPlayer;
struct StepDescription;
}  // namespace Stepdash

namespace GameFramework {
class Game;
}

namespace harness {

/// A bot finger that plays the race through the real touch pipeline: it
/// puts a finger down on the cover (the tap that starts the play and the
/// racer's go signal), then every frame moves it where the stick it wants
/// would be, measured from the steering's own stick origin. It never writes
/// the stick itself, so it steers exactly as a person's finger would.
///
/// The stick it wants comes from a short look ahead: a handful of sticks are
/// tried over a fraction of a second with the movement's own step rules on
/// the flat, and the one that gets furthest down the path while staying on
/// the steps wins.
///
/// Like a good player it takes the shortcuts marked on the stairs: near a
/// counted link's take-off (and all the way through its flight) it holds
/// the stick its look-ahead says comes down at the link's landing, trying
/// the link's own held stick and a few around it with the same held-stick
/// run the course marks its links by; when none of them lands, it keeps to
/// the stairs.
///
/// It survives scene loads; with `restartAfterEnd` it taps again once a
/// play has ended, so the window keeps playing level after level.
class AutopilotFinger : public engine::Behaviour {
 public:
  /// Where the finger goes down, as a fraction of the screen (y up): low in
  /// the middle, leaving a full stick of room in every direction.
  engine::Vector2 touchDownPoint{0.5f, 0.35f};
  /// Seconds of movement each candidate stick is tried over.
  float lookAheadSeconds = 1.0f;
  /// Metres from the path's middle beyond which a candidate pays for it.
  float safeLateralDistance = 0.28f;
  /// The rating prompt's "Later", which the endless demo taps before it
  /// plays on.
  static inline const std::string kRatingLaterButton = "RateBox/Card/LaterButton";

  /// Tap again after the end of a play (the window's endless demo); a
  /// rating prompt over the end is answered "Later" first.
  bool restartAfterEnd = false;
  /// Seconds the end of a play stays on screen before that tap.
  float restartDelay = 2.5f;
  /// Takes the shortcuts marked on the stairs when its look-ahead lands.
  bool takeJumpLinks = true;
  /// Cuts a candidate's look-ahead short once it can no longer beat the
  /// best stick tried so far. The pick is the same either way; off, every
  /// candidate runs its whole look-ahead (tests compare the two).
  bool pruneLookAhead = true;

  /// Creates the finger on its own object, kept across scene loads.
  static AutopilotFinger* Install(bool restartAfterEnd);

  /// The stick the bot wants for the main player's racer now (unit circle),
  /// keeping to the stairs. It remembers its pick, to try it first next
  /// time.
  engine::Vector2 ChooseStick(const Stepdash::Character& character);
  /// The stick that takes, or keeps flying, a marked shortcut whose landing
  /// the look-ahead reaches from where the racer is; none when there is no
  /// such shortcut near.
  std::optional<engine::Vector2> ChooseShortcutStick(const Stepdash::Character& character);
  /// The start step of the shortcut being taken, -1 when none.
  int ShortcutTaken() const { return shortcutStart_; }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct StepWindow;
  /// The look-ahead's score of `stick`; minus infinity once the run shows
  /// it scores below `toBeat`.
  float Score(const Stepdash::Character& character, engine::Vector2 stick, const StepWindow& window,
              float toBeat) const;
  void Steer(Stepdash::HumanPlayer& human);

  engine::VirtualFinger finger_;
  /// Frames left before a restart tap lifts.
  int tapFramesLeft_ = 0;
  /// Seconds since the play ended (negative while it runs).
  float endedFor_ = -1;
  /// Frames the finger has been down on the cover.
  int coverFrames_ = 0;
  /// The start step of the shortcut the racer is taking; -1 when none.
  int shortcutStart_ = -1;
  /// The stick last chosen for that shortcut.
  engine::Vector2 shortcutStick_;
  /// Where the stairs' last pick stands in the table of sticks; -1 before
  /// the first.
  int lastStickOrder_ = -1;
  /// The ended play already tapped for a restart.
  engine::Ref<GameFramework::Game> restartTappedGame_;
  /// The steering of the racer it plays, looked for every frame.
  engine::ComponentCache<Stepdash::HumanPlayer> humanOf_;
};

}  // namespace harness
