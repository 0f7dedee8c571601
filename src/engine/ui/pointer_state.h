#pragma once

namespace engine::ui {

/// Questions about the pointers of this frame's input snapshot.
class PointerState {
 public:
  /// The primary pointer (a finger, or the left mouse button) is held now:
  /// a press still held from the previous scene must not act on a new one.
  static bool IsPrimaryPointerHeldNow();
};

}  // namespace engine::ui
