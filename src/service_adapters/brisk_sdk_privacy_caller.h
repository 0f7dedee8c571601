#pragma once

#include "service_adapters/privacy_caller.h"

namespace Stepdash {

/// The caller bound to the publisher SDK: opens its data-settings screen.
class BriskSDKPrivacyCaller : public PrivacyCaller {
 public:
  void ShowPrivacySettings() override;
};

}  // namespace Stepdash
