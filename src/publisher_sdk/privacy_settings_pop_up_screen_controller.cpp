#include "publisher_sdk/privacy_settings_pop_up_screen_controller.h"

#include <algorithm>

namespace BriskInternal {

void PrivacySettingsPopUp_ScreenController::SetSelectedScreen(int screen) {
  selectedScreen = screen;
  UpdateActivation();
}

void PrivacySettingsPopUp_ScreenController::UpdateActivation() {
  if (screens.empty()) return;
  selectedScreen = std::clamp(selectedScreen, 0, static_cast<int>(screens.size()) - 1);
  // The others go first, so the chosen screen's toggles read the store
  // after anything the leaving screen did.
  for (size_t i = 0; i < screens.size(); ++i) {
    if (static_cast<int>(i) == selectedScreen) continue;
    if (engine::GameObject* screen = screens[i].Get()) screen->SetActive(false);
  }
  if (engine::GameObject* chosen = screens[static_cast<size_t>(selectedScreen)].Get())
    chosen->SetActive(true);
}

}  // namespace BriskInternal
