#include "publisher_sdk/privacy_settings_pop_up.h"

#include "engine/core/game_object.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

void PrivacySettingsPopUp::Awake() { gameObject()->SetActive(false); }

void PrivacySettingsPopUp::OpenOnWelcomeScreen() {
  OpenOn(PrivacySettingsPopUp_ScreenController::kWelcomeScreen);
}

void PrivacySettingsPopUp::OpenOnDataSettingsScreen() {
  OpenOn(PrivacySettingsPopUp_ScreenController::kDataSettingsScreen);
}

void PrivacySettingsPopUp::OpenOn(int screen) {
  PrivacySettingsPopUp_ScreenController* controller = screenController.Get();
  if (!controller) {
    BriskSDKLog::LogWarning("PrivacySettingsPopUp : Open : no screen controller; nothing shown");
    return;
  }
  controller->selectedScreen = screen;
  controller->UpdateActivation();
  SetActive(true);
}

void PrivacySettingsPopUp::SetActive(bool active) { gameObject()->SetActive(active); }

bool PrivacySettingsPopUp::IsOpen() const { return gameObject()->activeInHierarchy(); }

}  // namespace BriskInternal
