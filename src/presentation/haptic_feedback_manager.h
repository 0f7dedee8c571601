#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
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
/// support, then plays the pattern through the vibration package.
///
/// The player's preference is read from the store once (when the manager
/// wakes, or at the first pulse) and kept; setting it writes both.
class HapticFeedbackManager
    : public GameFramework::Template::SingletonTemplate<HapticFeedbackManager> {
 public:
  /// Each pulse that passed the checks (`None` included), before it plays.
  static inline engine::StaticEvent<EHapticFeedbackType> onHapticFeedback;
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
  /// Forgets the kept preference (the store it came from may change).
  static void ResetStatics();

  void Awake() override;

 private:
  static inline std::optional<bool> userEnable_;
};

}  // namespace Stepdash
