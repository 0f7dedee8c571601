/*
 * Draws the SDK's label and status panel each time the debug overlay is built, for as long as the
 * component is enabled. Every line is worked out afresh from the managers' current state, and a
 * missing manager gives a line that says so. Sizes and positions are set for a reference screen
 * height and scaled to the real one. The panel can also change things: its switch writes to the
 * live settings and its button opens the privacy settings.
 */
#include "publisher_sdk/brisk_sdk_debug.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/debug_gui.h"
#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_ads_manager.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk.h"

namespace BriskInternal {
namespace {

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// Short lines: the panel must fit a phone held upright.
std::string PrivacyLine() {
  const BriskPrivacyManager* privacy = BriskPrivacyManager::Instance();
  if (!privacy) return "privacy: no manager";
  return privacy->IsInitializationOver() ? "privacy: answered" : "privacy: waiting for the answer";
}

std::string ConsentLine() {
  return std::string("consent: analytics ") + YesNo(BriskPrivacyManager::IsAllowedToTrackData()) +
         ", ads " + YesNo(BriskPrivacyManager::IsAllowedToPersonalizedAds());
}

std::string AnalyticsLine() {
  const BriskAnalyticsManager* analytics = BriskAnalyticsManager::Instance();
  if (!analytics) return "analytics: no manager";
  std::string line = "analytics: ";
  // Tested before IsInitialized, so "starting" is only shown when there is at least one analytics
  // service to wait for.
  if (analytics->analyticsManagers.empty()) {
    line += "not started";
  } else {
    line += analytics->IsInitialized() ? "ready" : "starting";
  }
  line += ", " + std::to_string(analytics->storedEvents.size()) + " waiting";
  return line;
}

std::string CohortLine() {
  if (!BriskABTestManager::IsCohortSet()) return "cohort: not set";
  return "cohort: variant " + std::to_string(BriskABTestManager::CohortVariantID());
}

std::string AdsLine() {
  const BriskAdsManager* ads = BriskAdsManager::Instance();
  if (!ads) return "ads: no manager";
  if (!ads->adsManager) return "ads: not started";
  // The pause still to run is the delay less the time since the last interstitial. With a delay of
  // 30, a last one at 100 and a clock at 112.4, that is 30 - 12.4 = 17.6, shown as 18 s. Rounding
  // up keeps the line from saying 0 s while the wait goes on.
  const double wait = BriskAdsManager::GetAdsAdvancedSettings().delayBetweenInterstitial -
                      (engine::Time::realtimeSinceStartup() - ads->lastInterstitialTime);
  if (wait <= 0) return "ads: an interstitial may show";
  return "ads: next interstitial in " + std::to_string(static_cast<int>(std::ceil(wait))) + " s";
}

}  // namespace

std::string BriskSDKDebug::Label() {
  return std::string("Brisk SDK ") + Brisk::BriskSDK::version + " debug";
}

// On a screen 1024 high with a reference of 2048 the scale is 0.5, so a font size of 30 becomes
// 15.
float BriskSDKDebug::LabelFontSize() const {
  const float scale = static_cast<float>(engine::Screen::height()) / screenHeightOfReference;
  return scale * static_cast<float>(fontSize);
}

// With a height of 2048, a safe area starting at y 60 and 1900 high leaves 2048 - 1960 = 88 above
// it, so a top margin of 20 puts the label at 108. Only the margins are scaled; the safe area is
// already in screen units.
engine::Vector2 BriskSDKDebug::LabelPosition() const {
  const float scale = static_cast<float>(engine::Screen::height()) / screenHeightOfReference;
  const engine::Rect safe = engine::Screen::safeArea();
  // The safe area is measured from the bottom; the label from the top.
  const float safeTop = static_cast<float>(engine::Screen::height()) - (safe.y + safe.height);
  return {safe.x + scale * left, safeTop + scale * top};
}

std::vector<std::string> BriskSDKDebug::StatusLines() {
  return {PrivacyLine(),
          ConsentLine(),
          AnalyticsLine(),
          CohortLine(),
          AdsLine(),
          "games " + std::to_string(Brisk::BriskSDK::GamesCount()) + ", best score " +
              std::to_string(Brisk::BriskSDK::BestScore())};
}

void BriskSDKDebug::OnEnable() {
  // The callback holds this object's bare pointer, so the subscription has to end with OnDisable.
  gui_ = engine::Subscription(engine::DebugGui::onBuild(), [this] { OnGUI(); });
}

void BriskSDKDebug::OnDisable() { gui_.Reset(); }

void BriskSDKDebug::OnGUI() {
  const float size = LabelFontSize();
  const engine::Vector2 at = LabelPosition();
  engine::DebugGui::Label(Label(), at, size, style.textColor);
  // The panel opens below the label, its text a little smaller than the
  // label's but never too small to read on a phone.
  const float textSize = std::max(size * 0.8f, 11.0f);
  const engine::Rect safe = engine::Screen::safeArea();
  // The label's left margin is taken off twice to leave the same gap on the right: a safe width of
  // 1000 and a margin of 20 give 960.
  const float width = safe.width - 2 * (at.x - safe.x);
  if (engine::DebugGui::BeginPanel("Brisk SDK", {at.x, at.y + size * 1.6f}, textSize, width)) {
    for (const std::string& line : StatusLines()) engine::DebugGui::Text(line);
    // The box edits the loaded settings in place. Nothing is written back to the asset, so the
    // change is gone after the next load.
    engine::DebugGui::Checkbox("SDK log", &Brisk::BriskSDK::Settings().showBriskSDKDebugLogInBuild);
    if (engine::DebugGui::Button("Privacy settings")) Brisk::BriskSDK::ShowPrivacySettings();
  }
  // Closes the panel whether or not BeginPanel returned true, so it must stay outside the
  // condition.
  engine::DebugGui::EndPanel();
}

}  // namespace BriskInternal
