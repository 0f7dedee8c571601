/*
 * Opens and closes the pop-up by switching its own object on and off; `OnEnable` and `OnDisable`
 * then claim and release the back key. Both ways of opening go through `OpenOn`, which has the
 * controller choose the screen before the root is shown.
 */
#include "publisher_sdk/privacy_settings_pop_up.h"

#include "engine/core/game_object.h"
#include "engine/input/back_key.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

void PrivacySettingsPopUp::Awake() { gameObject()->SetActive(false); }

void PrivacySettingsPopUp::OnEnable() {
  // Back on the data settings is its Back button; the welcome question
  // keeps the key, as it must be answered before anything starts.
  engine::BackKey::Claim(this, [this] {
    const PrivacySettingsPopUp_ScreenController* controller = screenController.Get();
    if (!controller ||
        controller->selectedScreen != PrivacySettingsPopUp_ScreenController::kDataSettingsScreen)
      return;
    if (BriskPrivacyManager* manager = BriskPrivacyManager::Instance()) {
      manager->OnClick_Back_DataSettingsScreen();
    } else {
      // Without a manager to handle Back, the pop-up closes itself, so the key still leads out.
      Close();
    }
  });
}

void PrivacySettingsPopUp::OnDisable() { engine::BackKey::Release(this); }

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
  // `UpdateActivation` clamps this index to the screens there are: with two screens, 5 becomes 1.
  // It runs before the root is activated, so the pop-up appears with the chosen screen already
  // set.
  controller->selectedScreen = screen;
  controller->UpdateActivation();
  SetActive(true);
}

void PrivacySettingsPopUp::SetActive(bool active) { gameObject()->SetActive(active); }

bool PrivacySettingsPopUp::IsOpen() const { return gameObject()->activeInHierarchy(); }

}  // namespace BriskInternal
