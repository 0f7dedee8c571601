#pragma once

#include "engine/core/object.h"
#include "game_flow/singleton_template.h"
#include "service_adapters/privacy_caller.h"

namespace Stepdash {

/// The game's one way to the privacy settings: any screen asks it, and it
/// asks the registered caller, so the game knows nothing of the SDK.
///
/// A caller created before the manager waits (with a warning) and is
/// adopted when the manager comes; a destroyed caller is forgotten; asking
/// with no caller warns and does nothing. A manager that goes leaves its
/// caller waiting for the next one.
class PrivacyManager : public GameFramework::Template::SingletonTemplate<PrivacyManager> {
 public:
  PrivacyCaller* Caller() const { return caller.Get(); }
  void SetCaller(PrivacyCaller* newCaller);
  void ShowPrivacySettings();

  /// A caller registers itself: with the manager when it exists, else it
  /// waits for it.
  static void Register(PrivacyCaller* newCaller);
  /// A caller leaves: the manager (or the wait) forgets it.
  static void Unregister(PrivacyCaller* leaving);

  void Awake() override;
  void OnDestroy() override;

  engine::Ref<PrivacyCaller> caller;

 private:
  static void ResetWaiting();
  static inline engine::Ref<PrivacyCaller> waitingCaller_;
};

}  // namespace Stepdash
