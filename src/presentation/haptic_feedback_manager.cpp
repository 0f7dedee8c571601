/*
 * Decides whether a haptic pulse may play and maps its kind to a vibration pattern. A trigger
 * passes the combined check, is optionally logged, is announced to listeners and only then reaches
 * the vibration package. The player's preference lives in a static cache in front of the key-value
 * store, so it outlasts a single manager until it is reset or the next manager wakes.
 */
#include "presentation/haptic_feedback_manager.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/storage/key_value_store.h"
#include "packages/vibration/haptic_patterns.h"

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

using packages::vibration::HapticPattern;

const engine::StaticResetRegistration kResetHaptics(&HapticFeedbackManager::ResetStatics);

// The instance counts only while active and enabled, so switching the component off silences
// pulses and their log without touching either switch.
HapticFeedbackManager* LiveManager() {
  HapticFeedbackManager* manager = HapticFeedbackManager::Instance();
  return manager && manager->isActiveAndEnabled() ? manager : nullptr;
}

}  // namespace

// The override wins in both directions; only `DontForce` lets the Android flag decide.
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
  // The checks short-circuit from left to right, so without a live manager, or with its switch
  // off, the stored preference is not read.
  return manager && manager->hapticFeedbackEnabled && UserHapticFeedbackEnable() &&
         manager->HapticFeedbackSupported();
}

void HapticFeedbackManager::SetHapticFeedbackEnabled(bool enabled) {
  // Goes through `Instance()` rather than `LiveManager()`, so a disabled manager is not filtered
  // out and can have its switch set.
  if (HapticFeedbackManager* manager = Instance()) manager->hapticFeedbackEnabled = enabled;
}

bool HapticFeedbackManager::UserHapticFeedbackEnable() {
  if (!userEnable_) {
    // An absent key falls back to 1, which is on; a stored value other than 1 reads as off.
    userEnable_ = engine::KeyValueStore::GetInt(hapticFeedbackUserEnable_savekey, 1) == 1;
  }
  return *userEnable_;
}

void HapticFeedbackManager::SetUserHapticFeedbackEnable(bool enabled) {
  // The cache is updated along with the store, so the next pulse follows the new choice without a
  // read.
  userEnable_ = enabled;
  engine::KeyValueStore::SetInt(hapticFeedbackUserEnable_savekey, enabled ? 1 : 0);
}

void HapticFeedbackManager::ResetStatics() { userEnable_.reset(); }

void HapticFeedbackManager::Awake() {
  SingletonTemplate::Awake();
  // An instance that does not hold the singleton stops here and leaves the shared preference
  // alone.
  if (!IsSingletonHolder()) return;
  // Read once per scene, so each pulse needs no trip to the store.
  userEnable_.reset();
  UserHapticFeedbackEnable();
}

bool HapticFeedbackManager::Debug_LogEnabled() {
  const HapticFeedbackManager* manager = LiveManager();
  return manager && manager->debug_logEnabled;
}

void HapticFeedbackManager::TriggerHapticFeedback(EHapticFeedbackType feedbackType) {
  if (!HapticFeedbackEnabled()) return;
  if (Debug_LogEnabled()) {
    // On a buffer of the stack: a race's pushes and landings pulse often,
    // and a string built per pulse was a heap allocation each.
    char line[64];
    // The longest name gives "TriggerHapticFeedback : SelectionChange", 39 characters and a
    // terminator, which fits in 64; `snprintf` would cut a longer line rather than overrun the
    // buffer.
    std::snprintf(line, sizeof line, "TriggerHapticFeedback : %s",
                  HapticFeedbackTypeName(feedbackType));
    engine::Log::Info(line);
  }
  onHapticFeedback.Raise(feedbackType);
  switch (feedbackType) {
    case EHapticFeedbackType::SelectionChange:
      return packages::vibration::PlayPattern(HapticPattern::Selection);
    case EHapticFeedbackType::Light:
      return packages::vibration::PlayPattern(HapticPattern::LightImpact);
    case EHapticFeedbackType::Medium:
      return packages::vibration::PlayPattern(HapticPattern::MediumImpact);
    case EHapticFeedbackType::Heavy:
      return packages::vibration::PlayPattern(HapticPattern::HeavyImpact);
    case EHapticFeedbackType::Success:
      return packages::vibration::PlayPattern(HapticPattern::Success);
    case EHapticFeedbackType::Warning:
      return packages::vibration::PlayPattern(HapticPattern::Warning);
    case EHapticFeedbackType::Failure:
      return packages::vibration::PlayPattern(HapticPattern::Failure);
    case EHapticFeedbackType::None:
      break;
  }
}

}  // namespace Stepdash
