/*
 * Ties registration to the component's lifetime; an override has to call the base version to keep
 * it.
 */
#include "service_adapters/privacy_caller.h"

#include "service_adapters/privacy_manager.h"

namespace Stepdash {

void PrivacyCaller::Awake() { PrivacyManager::Register(this); }

void PrivacyCaller::OnDestroy() { PrivacyManager::Unregister(this); }

}  // namespace Stepdash
