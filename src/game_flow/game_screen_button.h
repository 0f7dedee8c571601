#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_events.h"

namespace GameFramework {

/// The full-screen tap surface: the first tap on the cover starts the play,
/// and a tap after the end of a play restarts once `Game::CanRestart()`
/// holds for both the press and the release. A press still held from the
/// previous scene when this one is created is ignored, so it cannot start
/// the new play.
///
/// Presses arrive as pointer events of its own interface object: in the
/// race it sits on a full-screen element beneath every other control, so a
/// tap on a button of the cover never reaches it. Without an interface it
/// can read the taps itself from the frame's input (`readTapsFromInput`):
/// one finger at a time, the mouse counting as a finger; a press that lands
/// on an interface control (the cover's shop button, say) is then left to
/// that control. A singleton: a second copy warns and destroys its own
/// object.
class GameScreenButton : public engine::Behaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
 public:
  static inline engine::StaticEvent<> onDown;
  static inline engine::StaticEvent<> onDownDuringGamePlay;
  static inline engine::StaticEvent<> onUp;
  static inline engine::StaticEvent<> onUpDuringGamePlay;

  /// A pointer is down on the button.
  bool pressed = false;
  /// Designer value: taps on it restart an ended play.
  bool handleRestart = true;
  /// The next press is swallowed: it began in the previous scene. Cleared
  /// as soon as no finger is held, so it never eats a later tap.
  bool ignoreNextDown = false;
  /// A press that qualified for a restart is in progress.
  bool restartButtonDown = false;
  /// Read taps from `engine::Input` every frame, for a scene without an
  /// interface. Off where the interface delivers the presses, or each tap
  /// would count twice and a tap on any other button would count too.
  bool readTapsFromInput = true;

  /// The live button, or null.
  static GameScreenButton* Instance();
  bool Pressed() const { return pressed; }

  /// A finger (or the left mouse button) is held in this frame's input.
  static bool PrimaryPointerHeld();
  /// An interface control would take a press at this rendered pixel.
  static bool TakenByInterface(engine::Vector2 renderPixel);

  /// Pointer down on the button.
  void OnPointerDown();
  /// Pointer up on the button.
  void OnPointerUp();
  /// The same, delivered by the interface.
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  /// The press itself, without the pointer bookkeeping.
  void TriggerDown();
  /// The release itself, without the pointer bookkeeping.
  void TriggerUp();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// The finger of the press read from the input, or -1.
  int inputFingerId_ = -1;
};

}  // namespace GameFramework
