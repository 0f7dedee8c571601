/*
 * Holds the current caller in the manager and, while there is no manager, a waiting one in a
 * static reference. `Register` fills one or the other, `Awake` moves the waiting caller in, and
 * `OnDestroy` moves it back out.
 */
#include "service_adapters/privacy_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace Stepdash {

void PrivacyManager::Awake() {
  SingletonTemplate::Awake();
  // A second manager that isn't the holder must not take the waiting caller away from the one that
  // is.
  if (!IsSingletonHolder()) return;
  // A function-local static is initialised once, so later managers don't register the reset again.
  static const bool registered = (engine::StaticReset::Register(&ResetWaiting), true);
  (void)registered;
  if (PrivacyCaller* waiting = waitingCaller_.Get()) SetCaller(waiting);
  waitingCaller_.Reset();
}

void PrivacyManager::OnDestroy() {
  // Done before the base `OnDestroy`, while the holder check still speaks for this object.
  if (IsSingletonHolder() && caller) waitingCaller_ = caller;
  SingletonTemplate::OnDestroy();
}

void PrivacyManager::ResetWaiting() { waitingCaller_.Reset(); }

void PrivacyManager::SetCaller(PrivacyCaller* newCaller) { caller = newCaller; }

void PrivacyManager::ShowPrivacySettings() {
  PrivacyCaller* registered = caller.Get();
  if (!registered) {
    engine::Log::Warning("PrivacyManager : ShowPrivacySettings : no privacy caller registered");
    return;
  }
  registered->ShowPrivacySettings();
}

void PrivacyManager::Register(PrivacyCaller* newCaller) {
  if (PrivacyManager* manager = Instance()) {
    manager->SetCaller(newCaller);
    return;
  }
  engine::Log::Warning(
      "PrivacyCaller : Awake : no PrivacyManager yet; the caller is adopted when it comes");
  waitingCaller_ = newCaller;
}

void PrivacyManager::Unregister(PrivacyCaller* leaving) {
  // Both references are compared first, so a late leaver can't clear a caller that has replaced
  // it.
  if (waitingCaller_ == leaving) waitingCaller_.Reset();
  PrivacyManager* manager = Instance();
  if (manager && manager->caller == leaving) manager->caller.Reset();
}

}  // namespace Stepdash
