#pragma once

#include "engine/core/behaviour.h"

namespace Stepdash {

/// The back key (Escape, or a game controller's Back button) sends the game
/// to the background instead of closing it, as a phone's back key does on
/// the home screen: the play waits there, paused, for the player's return.
/// On the desktop the window is minimised. While a panel claims the key
/// (engine::BackKey), the press closes that panel instead.
class ApplicationQuitOnBackButton : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace Stepdash
