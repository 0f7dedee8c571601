/*
 * Passes the request for privacy settings straight to the SDK, keeping no state.
 */
#include "service_adapters/brisk_sdk_privacy_caller.h"

#include "publisher_sdk/brisk_sdk.h"

namespace Stepdash {

void BriskSDKPrivacyCaller::ShowPrivacySettings() { Brisk::BriskSDK::ShowPrivacySettings(); }

}  // namespace Stepdash
