#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace GameFramework {

/// The full-screen tap surface: the first tap on the cover starts the play,
/// and a tap after the end of a play restarts once `Game::CanRestart()`
/// holds for both the press and the release. A press still held from the
/// previous scene when this one is created is ignored, so it cannot start
/// the new play.
///
/// The pointer reaches it through `OnPointerDown` and `OnPointerUp` (the
/// interface toolkit's button, or the mode buttons forwarding a click).
/// A singleton: a second copy warns and destroys its own object.
class GameScreenButton : public engine::Behaviour {
 public:
  static inline engine::Event<> onDown;
  static inline engine::Event<> onDownDuringGamePlay;
  static inline engine::Event<> onUp;
  static inline engine::Event<> onUpDuringGamePlay;

  /// A pointer is down on the button.
  bool pressed = false;
  /// Designer value: taps on it restart an ended play.
  bool handleRestart = true;
  /// The next press is swallowed (it began in the previous scene).
  bool ignoreNextDown = false;
  /// A press that qualified for a restart is in progress.
  bool restartButtonDown = false;

  /// The live button, or null.
  static GameScreenButton* Instance();
  bool Pressed() const { return pressed; }

  /// Whether the primary pointer (a touch, or the left mouse button) is held
  /// right now. The input layer installs the answer; until then nothing is
  /// held. Read once, when the button is created.
  static inline bool (*primaryPointerHeld)() = nullptr;

  /// Pointer down on the button.
  void OnPointerDown();
  /// Pointer up on the button.
  void OnPointerUp();
  /// The press itself, without the pointer bookkeeping.
  void TriggerDown();
  /// The release itself, without the pointer bookkeeping.
  void TriggerUp();

  /// No listeners (tests).
  static void ResetStatics();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace GameFramework
