#include "service_adapters/publisher_sdk_setup.h"

#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_debug.h"
#include "publisher_sdk/brisk_sdk_manager.h"
#include "service_adapters/brisk_sdk_privacy_caller.h"
#include "service_adapters/brisk_sdk_track_events.h"
#include "service_adapters/privacy_manager.h"

namespace Stepdash {

void AddPublisherSdkToScene() {
  engine::GameObject* root = engine::GameObject::Create(BriskInternal::BriskSDKManager::kTypeName);
  // On the root, so it survives the loads with the first root and goes with
  // a second one (added before the manager, which removes a second root at once).
  root->AddComponent<BriskInternal::BriskSDKDebug>();
  root->AddComponent<BriskInternal::BriskSDKManager>();
  engine::ComponentBuilderUtility::BuildComponent<BriskSDKTrackEvents>();
  engine::GameObject* privacy = engine::GameObject::Create("PrivacyManager");
  privacy->AddComponent<PrivacyManager>();
  privacy->AddComponent<BriskSDKPrivacyCaller>();
}

void ResetPublisherSdk() { Brisk::BriskSDK::ResetForNextRun(); }

}  // namespace Stepdash
