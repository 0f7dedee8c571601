/*
 * Drives the SDK against a scripted remote service and checks which cohort the game ends up with,
 * and who learns of it. Most tests follow one path: settings and script are put in place, the SDK
 * starts, frames are stepped, then the cohort is read through its manager, its listeners, the
 * scene components or the tracked events. Settings, script and waiting objects come before
 * StartSdk, so that they are there when the cohort arrives. The last two tests need no running SDK
 * and exercise the lookups and the colour parsing alone.
 */
#include "publisher_sdk/cohort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/cohort_behaviour.h"
#include "publisher_sdk/sdk_fixture.h"

namespace {

using Brisk::BriskSDK;
using Brisk::Cohort;
using BriskInternal::BriskABTestManager;
using BriskInternal::BriskSDKSettings;
using engine::LogLevel;
using sdk_testing::SdkTest;

class CohortTest : public SdkTest {
 protected:
  // Defaults with a float, bool, string and colour entry but no int entry. The numbers differ from
  // the remote values used below, so a test can tell which side a result came from.
  static BriskSDKSettings WithDefaultCohort(int64_t variant) {
    BriskSDKSettings settings;
    settings.defaultCohort.variantID = variant;
    settings.defaultCohort.floats = {{"delayBetweenInterstitial", 45.0f},
                                     {"resumeInterstitialMinDelay", 20.0f}};
    settings.defaultCohort.bools = {{"interstitialAtLaunch", true}};
    settings.defaultCohort.strings = {{"ABTestVariantName", "control"}};
    settings.defaultCohort.colors = {{"skyColor", engine::Color(1, 0, 0, 1)}};
    return settings;
  }
};

// The remote value overrides the pacing; a remote without a variant leaves
// the default cohort's on every later event.
TEST_F(CohortTest, ARemoteValueLandsInTheAdsSettingsAndTheDefaultVariantTagsLaterEvents) {
  BriskSDK::SetSettings(WithDefaultCohort(12));
  // The remote gives 60 against the default 45 and answers after 0.3 s; the 30 frames stepped
  // below last 0.6 s at 0.02 s each.
  Script({{"remoteConfig",
           {{"values",
             {{"delayBetweenInterstitial", 60},
              {"ABTestVariantName", "fast"},
              {"skyColor", "#00FF0080"}}},
            {"seconds", 0.3}}}});
  int settingsChanges = 0;
  engine::Subscription watch(BriskSDKSettings::onSettingsChange_AdsAdvancedSettings,
                             [&] { ++settingsChanges; });
  StartSdk();
  Step(30);
  // An assertion that ends the test here, because the next line dereferences the cohort.
  ASSERT_TRUE(BriskABTestManager::IsCohortSet());
  const Cohort& cohort = *BriskABTestManager::Instance()->Cohort();
  EXPECT_EQ(cohort.variantID, 12);
  EXPECT_EQ(cohort.GetFloat("delayBetweenInterstitial"), 60.0f);
  EXPECT_EQ(cohort.GetString("ABTestVariantName"), "fast");
  const engine::Color sky = cohort.GetColor("skyColor");
  EXPECT_FLOAT_EQ(sky.g, 1.0f);
  // The alpha digits 80 are hexadecimal for 128, out of 255.
  EXPECT_NEAR(sky.a, 128.0f / 255.0f, 1e-6);
  const auto& ads = BriskSDK::Settings().GetAdsAdvancedSettings();
  EXPECT_EQ(ads.delayBetweenInterstitial, 60.0f);
  // The remote does not name this delay, so the default cohort's 20 is what reaches the ads
  // settings.
  EXPECT_EQ(ads.resumeInterstitialMinDelay, 20.0f);
  EXPECT_TRUE(ads.interstitialAtLaunch);
  // Not in the cohort: left as it was.
  EXPECT_FALSE(ads.interstitialOnResume);
  // Several ads values changed, yet the subscribers are told once for the whole cohort.
  EXPECT_EQ(settingsChanges, 1);

  // The defaults went to the service with the colour as "#RRGGBBAA".
  auto defaults = Calls("remoteConfig", "setDefaults");
  ASSERT_EQ(defaults.size(), 1u);
  EXPECT_EQ(defaults[0]["values"]["skyColor"], "#FF0000FF");
  EXPECT_EQ(defaults[0]["values"]["ABTestVariantID"], 12);

  BriskSDK::TrackEvent("after_cohort");
  auto last = Calls("appEvents", "logAppEvent").back();
  EXPECT_EQ(last["name"], "after_cohort");
  EXPECT_EQ(last["properties"]["ABTestVariantID"], 12);
  // The same variant is an integer for app events and text for analytics.
  EXPECT_EQ(Calls("analytics", "logEvent").back()["properties"]["ABTestVariantID"], "12");
}

// However the service answers, or does not, a cohort is set once, and the
// first scene that waits for it moves on.
TEST_F(CohortTest, EveryFetchOutcomeEndsInOneCohort) {
  struct Case {
    const char* fetch;
    double dependencySeconds;
    const char* dependencyCheck;
    // Not set after the first, set after the second.
    float notBefore;
    float setBy;
    int64_t variant;
    // The settings' time-out of the fetch; 0 keeps the default.
    float timeOut = 0;
  };
  // Only a successful fetch yields the remote's variant 7; every other row falls back to the
  // default 3. In the last row the failed dependency check settles it after 0.5 s, although the
  // fetch is scripted to succeed.
  const Case cases[] = {
      {"ok", 0, "ok", 0.02f, 0.2f, 7},
      {"fail", 0, "ok", 0.02f, 0.2f, 3},
      // Five seconds after the fetch began, the defaults.
      {"timeout", 0, "ok", 4.9f, 5.2f, 3},
      // Or as long as the settings say.
      {"timeout", 0, "ok", 1.9f, 2.2f, 3, 2.0f},
      {"ok", 0.5, "fail", 0.45f, 0.7f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fetch) + " / " + c.dependencyCheck);
    // Each case needs a fresh SDK, or the cohort set by the previous one would fail the "not yet
    // set" check below.
    TearDown();
    SetUp();
    BriskSDKSettings settings = WithDefaultCohort(3);
    if (c.timeOut > 0) settings.remoteConfigFetchTimeOut = c.timeOut;
    BriskSDK::SetSettings(settings);
    Script({{"dependencies", {{"check", c.dependencyCheck}, {"seconds", c.dependencySeconds}}},
            {"remoteConfig",
             {{"values", {{"ABTestVariantID", 7}}}, {"fetch", c.fetch}, {"seconds", 0.05}}}});
    engine::SceneManager::Register("Menu", [] {});
    // The component has to exist before the start, since it is the waiting of this scene that is
    // tested.
    engine::GameObject::Create("Gate")->AddComponent<Brisk::LoadSceneWhenCohortSet>()->sceneName =
        "Menu";
    int cohorts = 0;
    const auto token = BriskSDK::AddSetCohortListener([&](const Cohort&) { ++cohorts; });
    StartSdk();
    // Seconds become frames of 0.02 s: 4.9 s is 245 frames. Adding 0.5 rounds to the nearest, so a
    // float quotient just under a whole number does not lose a frame.
    Step(static_cast<int>(c.notBefore / 0.02f + 0.5f));
    EXPECT_FALSE(BriskABTestManager::IsCohortSet());
    Step(static_cast<int>((c.setBy - c.notBefore) / 0.02f + 0.5f));
    ASSERT_TRUE(BriskABTestManager::IsCohortSet());
    EXPECT_EQ(BriskABTestManager::CohortVariantID(), c.variant);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    // A late answer does not set a second cohort.
    Step(300);
    // The 300 extra frames last 6 s, longer than the five-second default time-out.
    EXPECT_EQ(cohorts, 1);
    // The listener holds a reference to this pass's counter, so it is removed before the counter
    // goes out of scope.
    BriskSDK::RemoveSetCohortListener(token);
  }
}

TEST_F(CohortTest, ALateListenerHearsOfTheCohortAtOnceAndOnce) {
  StartSdk();
  Step(5);
  ASSERT_TRUE(BriskABTestManager::IsCohortSet());
  int heard = 0;
  const auto token = BriskSDK::AddSetCohortListener([&](const Cohort&) { ++heard; });
  // No frame has been stepped since the listener was added: the call came from inside
  // AddSetCohortListener.
  EXPECT_EQ(heard, 1);
  Step(5);
  EXPECT_EQ(heard, 1);
  // Setting a cohort directly notifies again, which shows that the late listener stayed registered
  // after its immediate call.
  BriskABTestManager::Instance()->SetCohort(Cohort());
  EXPECT_EQ(heard, 2);
  BriskSDK::RemoveSetCohortListener(token);
}

// A name given twice must not stop the cohort: the first wins, with a warning.
TEST_F(CohortTest, ANameGivenTwiceKeepsTheFirstAndTheCohortStillComes) {
  BriskSDKSettings settings = WithDefaultCohort(5);
  settings.defaultCohort.floats.push_back({"delayBetweenInterstitial", 99.0f});
  // Names are shared across the value types: this int collides with the string of the same name
  // and is left out, so TryGetInt finds nothing below.
  settings.defaultCohort.ints.push_back({"ABTestVariantName", 4});
  BriskSDK::SetSettings(settings);
  engine::ScopedLogCapture log;
  StartSdk();
  Step(5);
  ASSERT_TRUE(BriskABTestManager::IsCohortSet());
  const Cohort& cohort = *BriskABTestManager::Instance()->Cohort();
  EXPECT_EQ(cohort.GetFloat("delayBetweenInterstitial"), 45.0f);
  EXPECT_EQ(cohort.GetString("ABTestVariantName"), "control");
  int32_t ignored = 0;
  EXPECT_FALSE(cohort.TryGetInt("ABTestVariantName", ignored));
  EXPECT_EQ(log.Count(LogLevel::Warning, "name = delayBetweenInterstitial is given twice"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "name = ABTestVariantName is given twice"), 1);
}

// The scene by the cohort's string: loaded when the value is listed, or
// with `exclude` when it is not; a value the remote does not hold is the default's.
TEST_F(CohortTest, TheSceneByStringLoadsForAListedValueOrWithExcludeForAnUnlistedOne) {
  struct Case {
    const char* remote;  // null: the remote holds no such value
    std::vector<std::string> values;
    bool exclude;
    bool loads;
  };
  // The scene loads when "is listed" differs from `exclude`. With no remote value the default
  // "control" is compared; an empty list with `exclude` therefore loads for it.
  const Case cases[] = {
      {"fast", {"fast", "faster"}, false, true}, {"slow", {"fast", "faster"}, false, false},
      {"slow", {"fast", "faster"}, true, true},  {"fast", {"fast", "faster"}, true, false},
      {nullptr, {"control"}, false, true},       {nullptr, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.remote ? c.remote : "(none)") + (c.exclude ? " exclude" : ""));
    TearDown();
    SetUp();
    BriskSDK::SetSettings(WithDefaultCohort(3));
    nlohmann::json values = nlohmann::json::object();
    if (c.remote) values["ABTestVariantName"] = c.remote;
    Script({{"remoteConfig", {{"values", values}}}});
    engine::SceneManager::Register("Variant", [] {});
    // Kept to prove that a case which must not load leaves the active scene alone.
    const std::string before = engine::SceneManager::ActiveSceneName();
    auto* byString =
        engine::GameObject::Create("ByString")->AddComponent<Brisk::CohortLoadScene_ByString>();
    byString->sceneName = "Variant";
    byString->parameterValues = c.values;
    byString->exclude = c.exclude;
    StartSdk();
    Step(10);
    ASSERT_TRUE(BriskABTestManager::IsCohortSet());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.loads ? "Variant" : before);
  }
}

TEST(CohortValues, MissingNamesAnswerTheirFallbackWithAWarning) {
  Cohort cohort;
  cohort.Initialize();
  engine::ScopedLogCapture log;
  EXPECT_EQ(cohort.GetString("x"), "");
  EXPECT_EQ(cohort.GetInt("x"), 0);
  EXPECT_EQ(cohort.GetFloat("x"), 0.0f);
  EXPECT_FALSE(cohort.GetBool("x"));
  const engine::Color white = cohort.GetColor("x");
  // Channels of at most 1 add up to 4 only when all are full, so the fallback is opaque white.
  EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
  for (const char* op : {"GetString", "GetInt", "GetFloat", "GetBool", "GetColor"}) {
    // Each getter was called once above, and its warning names both the getter and the missing
    // value.
    EXPECT_EQ(log.Count(LogLevel::Warning, std::string("Cohort : ") + op + " : name = x not found"),
              1)
        << op;
  }
}

// Three, six or eight hex digits after "#" parse, and alpha is 1 when not given. Five digits, a
// colour name or a non-hex digit fail.
TEST(CohortValues, HtmlColoursParseOrFail) {
  struct Case {
    const char* text;
    bool parses;
    engine::Color color;
  };
  const Case cases[] = {
      {"#FF000080", true, {1, 0, 0, 128.0f / 255}},
      {"#00ff00", true, {0, 1, 0, 1}},
      {"#F0F", true, {1, 0, 1, 1}},
      {"#12345", false, {}},
      {"red", false, {}},
      {"#GG0000FF", false, {}},
  };
  for (const Case& c : cases) {
    engine::Color color;
    EXPECT_EQ(Brisk::TryParseHtmlColor(c.text, color), c.parses) << c.text;
    if (!c.parses) continue;
    EXPECT_NEAR(color.r, c.color.r, 1e-6) << c.text;
    EXPECT_NEAR(color.g, c.color.g, 1e-6) << c.text;
    EXPECT_NEAR(color.a, c.color.a, 1e-6) << c.text;
    // Nine characters are "#" and eight digits: alpha is written even when the parsed text had
    // none.
    EXPECT_EQ(Brisk::ColorToHtmlRGBA(color).size(), 9u);
  }
  // Channels are rounded, not cut: 0.5 * 255 = 127.5 gives 128, hex 80, and 0.25 * 255 = 63.75
  // gives 64, hex 40. Cutting would give 7F and 3F.
  EXPECT_EQ(Brisk::ColorToHtmlRGBA(engine::Color(1, 0.5f, 0, 0.25f)), "#FF800040");
}

}  // namespace
