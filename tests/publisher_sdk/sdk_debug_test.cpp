#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher_sdk/brisk_sdk_debug.h"
#include "publisher_sdk/sdk_fixture.h"

namespace {

using Brisk::BriskSDK;
using BriskInternal::BriskSDKDebug;
using Lines = std::vector<std::string>;
using sdk_testing::SdkTest;

class SdkDebugTest : public SdkTest {};

// The panel follows a start from the first frame to the cohort, and asks
// the services nothing while it does: an open panel leaves their log as it is.
TEST_F(SdkDebugTest, ThePanelFollowsTheStartWithoutAskingTheServicesAnything) {
  BriskInternal::BriskSDKSettings settings;
  settings.defaultCohort.variantID = 5;
  BriskSDK::SetSettings(settings);
  Script({{"dependencies", {{"seconds", 0.5}}}});
  EXPECT_EQ(BriskSDKDebug::StatusLines()[0], "privacy: no manager");

  StartSdk(true);
  BriskSDK::TrackEvent("early");
  EXPECT_EQ(BriskSDKDebug::StatusLines(),
            (Lines{"privacy: waiting for the answer", "consent: analytics yes, ads yes",
                   "analytics: not started, 1 waiting", "cohort: not set", "ads: not started",
                   "games 0, best score 0"}));

  // The first frame answers the privacy question; the services take half a second.
  Step(1);
  Lines lines = BriskSDKDebug::StatusLines();
  EXPECT_EQ(lines[0], "privacy: answered");
  // "early", the privacy answer and the ads' first events wait.
  EXPECT_EQ(lines[2].rfind("analytics: starting, ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[2].find(", 0 waiting"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[4], "ads: next interstitial in 30 s");

  Step(40);
  BriskSDK::NotifyGameStart(3);
  BriskSDK::NotifyGameEnd(7, true, 3);
  lines = BriskSDKDebug::StatusLines();
  EXPECT_EQ(lines[2], "analytics: ready, 0 waiting");
  EXPECT_EQ(lines[3], "cohort: variant 5");
  EXPECT_EQ(lines[4], "ads: next interstitial in 30 s");
  EXPECT_EQ(lines[5], "games 1, best score 7");

  Step(1500);
  const size_t logged = LogLines().size();
  for (int i = 0; i < 5; ++i) lines = BriskSDKDebug::StatusLines();
  EXPECT_EQ(lines[4], "ads: an interstitial may show");
  EXPECT_EQ(LogLines().size(), logged);
}

}  // namespace
