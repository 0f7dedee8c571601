#pragma once

#include <string>

#include "game_flow/singleton_template.h"

namespace Stepdash {

/// The game's vocabulary of haptic pulses.
enum class EHapticFeedbackType : int {
  SelectionChange = 0,
  Light = 1,
  Medium = 2,
  Heavy = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
  None = 7,
};

/// How the development build pretends about haptic support.
enum class ForceHapticFeedbackSupportMode : int {
  DontForce = 0,
  ForceSupported = 1,
  ForceNotSupported = 2
};

/// The name of a pulse kind ("Heavy"); "Unknown" outside the enumeration.
const char* HapticFeedbackTypeName(EHapticFeedbackType type);

/// The one entry every haptic pulse goes through (a scene singleton). It
/// checks the designer switch, the player's stored preference and platform
/// support, then plays the pattern. Until the vibration package is wired in,
/// playing a pattern only writes it to the log.
class HapticFeedbackManager
    : public GameFramework::Template::SingletonTemplate<HapticFeedbackManager> {
 public:
  /// Persistent key of the player's preference (1 on; absent counts as on).
  static inline const std::string hapticFeedbackUserEnable_savekey = "HapticFeedbackUserEnable";

  /// Designer switch.
  bool hapticFeedbackEnabled = true;
  /// Log every pulse.
  bool debug_logEnabled = true;
  /// The shipped platform supports haptics only when set.
  bool simulateHapticWithVibrationOnAndroid = false;
  /// The desktop build stands in for a phone with haptics.
  ForceHapticFeedbackSupportMode editor_forceHapticSupportMode =
      ForceHapticFeedbackSupportMode::ForceSupported;

  /// Plays the pulse when haptics are enabled; `None` plays nothing but is
  /// still logged.
  static void TriggerHapticFeedback(EHapticFeedbackType feedbackType);
  /// A live, enabled manager with its switch on, the player's preference on
  /// and platform support.
  static bool HapticFeedbackEnabled();
  /// Writes the designer switch of the live manager, if any.
  static void SetHapticFeedbackEnabled(bool enabled);
  static bool UserHapticFeedbackEnable();
  static void SetUserHapticFeedbackEnable(bool enabled);
  static bool Debug_LogEnabled();
  /// Support on this platform, with the development override applied.
  bool HapticFeedbackSupported() const;
};

}  // namespace Stepdash
