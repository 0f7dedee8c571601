#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Stepdash {

/// The game clock's pause, on behalf of several requesters at once: each
/// pauses under its own name and the game stays paused while any name is
/// on the stack. Paused, the time scale is 0 and the game's sounds hold;
/// `DeltaTime` still advances in real time, for whatever must move over a
/// pause. Made on first use.
class UniTime : public engine::Behaviour {
 public:
  static inline const std::string mc_oDefaultPauseName;
  /// Raised with the pause state after each change that names were pushed or removed for.
  static inline engine::StaticEvent<bool> onPause;

  float maxDeltaTime = 0.1f;
  float deltaTime = 0;
  float lastUpdateRealTime = 0;
  std::vector<std::string> pauseNamesStack;
  bool paused = false;

  /// The live instance, made when missing (unless the application is ending).
  static UniTime* Instance();
  static float DeltaTime();
  static bool Paused();
  /// Pauses or unpauses under the default name, without stacking.
  static void SetPaused(bool a_bPause);
  static void Pause(const std::string& a_rPauseName, bool a_bPause,
                    bool a_bStackUpSamePause = false);
  /// A name written as a literal would otherwise take the bool overload.
  static void Pause(const char* a_rPauseName, bool a_bPause, bool a_bStackUpSamePause = false) {
    Pause(std::string(a_rPauseName), a_bPause, a_bStackUpSamePause);
  }
  static void Pause(bool a_bPause, bool a_bStackUpSamePause = false);
  static bool IsTheCurrentPauseName(const std::string& a_rPauseName);
  static bool ContainsTheCurrentPauseName(const std::vector<std::string>& a_rPauseNames);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  /// Back to no instance and no application end (engine reset).
  static void Reset();

 private:
  void DoPause(const std::string& name, bool pause, bool stackUpSamePause);
  void Notify(bool pausedNow);
  bool holder_ = false;
  static inline bool ms_bApplicationEnd = false;
};

/// Pauses the game clock under "ApplicationPause" while the application is
/// in the background (minimised, focus lost, a full-screen ad over it).
class UniTimeApplicationPause : public engine::Behaviour {
 public:
  static inline const std::string kPauseName = "ApplicationPause";
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
};

}  // namespace Stepdash
