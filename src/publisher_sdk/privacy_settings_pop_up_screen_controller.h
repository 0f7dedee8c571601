#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace BriskInternal {

/// Shows one screen of the privacy pop-up at a time: index 0 the welcome
/// screen, index 1 the data-settings screen.
class PrivacySettingsPopUp_ScreenController : public engine::Behaviour {
 public:
  static constexpr int kWelcomeScreen = 0;
  static constexpr int kDataSettingsScreen = 1;

  std::vector<engine::Ref<engine::GameObject>> screens;
  int selectedScreen = 0;

  void SetSelectedScreen(int screen);
  void SelectWelcomeScreen() { SetSelectedScreen(kWelcomeScreen); }
  void SelectDataSettingsScreen() { SetSelectedScreen(kDataSettingsScreen); }
  /// Clamps `selectedScreen` to the screens there are and activates exactly that one.
  void UpdateActivation();
};

}  // namespace BriskInternal
