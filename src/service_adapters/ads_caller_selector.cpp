/*
 * Hands the caller on the same game object to the call manager, if ShouldSelect agrees. This
 * happens once, in Awake, so the call manager has to be reachable by then. If several selectors
 * agree, the last to wake wins.
 */
#include "service_adapters/ads_caller_selector.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "service_adapters/ads_call_manager.h"
#include "service_adapters/ads_caller.h"

namespace Stepdash {

void AdsCallerSelector::Awake() {
  if (!ShouldSelect()) return;
  AdsCaller* caller = gameObject()->GetComponent<AdsCaller>();
  AdsCallManager* calls = AdsCallManager::Instance();
  if (!caller || !calls) {
    engine::Log::Warning(std::string("AdsCallerSelector : Awake : ") +
                         (caller ? "no call manager to select with" : "no caller beside it") +
                         " on '" + gameObject()->name() + "'");
    return;
  }
  calls->Select(caller);
}

bool AdsCallerSelector_ByRuntimePlatform::ShouldSelect() const {
  const bool listed = std::find(runtimePlatforms.begin(), runtimePlatforms.end(),
                                engine::CurrentPlatform()) != runtimePlatforms.end();
  // With one platform listed and `invert` set, that platform gives true != true, so no, and the
  // others yes. An empty list selects nowhere, or everywhere when inverted.
  return listed != invert;
}

}  // namespace Stepdash
