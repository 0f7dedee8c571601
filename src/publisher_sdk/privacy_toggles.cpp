/*
 * Each toggle asks the privacy manager for its state whenever MustCheckOnEnable is called, so no
 * copy of a consent is kept here.
 */
#include "publisher_sdk/privacy_toggles.h"

#include "publisher_sdk/brisk_privacy_manager.h"

namespace BriskInternal {

bool Toggle_Analytics::MustCheckOnEnable() const { return BriskPrivacyManager::AnalyticsEnabled(); }
bool Toggle_Ads::MustCheckOnEnable() const { return BriskPrivacyManager::AdsEnabled(); }
bool Toggle_Age::MustCheckOnEnable() const { return BriskPrivacyManager::AgeEnabled(); }

}  // namespace BriskInternal
