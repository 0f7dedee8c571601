#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "publisher_sdk/privacy_settings_pop_up_screen_controller.h"

namespace BriskInternal {

/// The privacy pop-up's root: opened on the welcome screen at a first start
/// with privacy management, or on the data-settings screen whenever the
/// game asks. It starts closed. While open it holds the back key: on the
/// data-settings screen Back does what its Back button does, on the welcome
/// screen nothing (the question must be answered).
class PrivacySettingsPopUp : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "PrivacySettingsPopUp";

  engine::Ref<PrivacySettingsPopUp_ScreenController> screenController;

  void OpenOnWelcomeScreen();
  void OpenOnDataSettingsScreen();
  void Close() { SetActive(false); }
  void SetActive(bool active);
  bool IsOpen() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OpenOn(int screen);
};

}  // namespace BriskInternal
