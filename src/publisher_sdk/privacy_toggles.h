#pragma once

#include "publisher_sdk/privacy_toggle_base.h"

namespace BriskInternal {

/// The analytics consent's toggle.
class Toggle_Analytics : public PrivacyToggleBase {
 public:
  bool MustCheckOnEnable() const override;
};

/// The personalised advertising consent's toggle.
class Toggle_Ads : public PrivacyToggleBase {
 public:
  bool MustCheckOnEnable() const override;
};

/// The age confirmation's toggle.
class Toggle_Age : public PrivacyToggleBase {
 public:
  bool MustCheckOnEnable() const override;
};

}  // namespace BriskInternal
