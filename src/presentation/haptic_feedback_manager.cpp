#include "presentation/haptic_feedback_manager.h"

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"

namespace Stepdash {

const char* HapticFeedbackTypeName(EHapticFeedbackType type) {
  switch (type) {
    case EHapticFeedbackType::SelectionChange:
      return "SelectionChange";
    case EHapticFeedbackType::Light:
      return "Light";
    case EHapticFeedbackType::Medium:
      return "Medium";
    case EHapticFeedbackType::Heavy:
      return "Heavy";
    case EHapticFeedbackType::Success:
      return "Success";
    case EHapticFeedbackType::Warning:
      return "Warning";
    case EHapticFeedbackType::Failure:
      return "Failure";
    case EHapticFeedbackType::None:
      return "None";
  }
  return "Unknown";
}

namespace {

HapticFeedbackManager* LiveManager() {
  HapticFeedbackManager* manager = HapticFeedbackManager::Instance();
  return manager && manager->isActiveAndEnabled() ? manager : nullptr;
}

}  // namespace

bool HapticFeedbackManager::HapticFeedbackSupported() const {
  switch (editor_forceHapticSupportMode) {
    case ForceHapticFeedbackSupportMode::ForceSupported:
      return true;
    case ForceHapticFeedbackSupportMode::ForceNotSupported:
      return false;
    case ForceHapticFeedbackSupportMode::DontForce:
      break;
  }
  return simulateHapticWithVibrationOnAndroid;
}

bool HapticFeedbackManager::HapticFeedbackEnabled() {
  const HapticFeedbackManager* manager = LiveManager();
  return manager && manager->hapticFeedbackEnabled && UserHapticFeedbackEnable() &&
         manager->HapticFeedbackSupported();
}

void HapticFeedbackManager::SetHapticFeedbackEnabled(bool enabled) {
  if (HapticFeedbackManager* manager = Instance()) manager->hapticFeedbackEnabled = enabled;
}

bool HapticFeedbackManager::UserHapticFeedbackEnable() {
  return engine::KeyValueStore::GetInt(hapticFeedbackUserEnable_savekey, 1) == 1;
}

void HapticFeedbackManager::SetUserHapticFeedbackEnable(bool enabled) {
  engine::KeyValueStore::SetInt(hapticFeedbackUserEnable_savekey, enabled ? 1 : 0);
}

bool HapticFeedbackManager::Debug_LogEnabled() {
  const HapticFeedbackManager* manager = LiveManager();
  return manager && manager->debug_logEnabled;
}

void HapticFeedbackManager::TriggerHapticFeedback(EHapticFeedbackType feedbackType) {
  if (!HapticFeedbackEnabled()) return;
  if (Debug_LogEnabled()) {
    engine::Log::Info(std::string("TriggerHapticFeedback : ") +
                      HapticFeedbackTypeName(feedbackType));
  }
  // The vibration package plays the pattern here once it is part of the
  // build; `None` never reaches it.
}

}  // namespace Stepdash
