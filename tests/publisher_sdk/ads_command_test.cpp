#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/binary_fixture.h"

namespace {

using testing_support::StepdashBinaryTest;

class AdsCommandTest : public StepdashBinaryTest {
 protected:
  /// Engine-clock seconds of the lines of `service` with this call (and event name, if given).
  std::vector<double> Times(const std::string& service, const std::string& call,
                            const std::string& name = "") const {
    std::vector<double> times;
    for (const auto& line : JsonLines("services.jsonl")) {
      if (line["service"] != service || line["call"] != call) continue;
      if (!name.empty() && line.value("name", "") != name) continue;
      times.push_back(line["t"].get<double>());
    }
    return times;
  }
};

// A long session with ads that always fill: interstitials come only
// between races, the first once the run is a minute old, each later one at
// least the SDK's 30 s after the last one closed.
TEST_F(AdsCommandTest, ALongAutopilotSessionShowsPacedInterstitialsAtTheRacesEnds) {
  Write("fill.json", R"({"mediation": {"interstitial": {"loadSeconds": 2, "seconds": 5}}})");
  ASSERT_EQ(RunStepdash("play --headless --autopilot --seed 3 --frames 6000 --fixed-dt 0.02 "
                        "--services " +
                        dir + "/fill.json"),
            0)
      << Read("err.txt");
  const std::vector<double> opens = Times("mediation", "interstitialOpened");
  const std::vector<double> closes = Times("mediation", "interstitialClosed");
  const std::vector<double> starts = Times("analytics", "logEvent", "game_start");
  const std::vector<double> ends = Times("analytics", "logEvent", "game_end");
  ASSERT_GE(opens.size(), 2u) << Read("services.jsonl").substr(0, 400);
  EXPECT_GE(opens[0], 60.0);
  for (size_t i = 0; i < opens.size(); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      ASSERT_GE(closes.size(), i);
      EXPECT_GE(opens[i] - closes[i - 1], 30.0);
    }
    // Between races: a game has ended since the last one started.
    double lastStart = -1, lastEnd = -1;
    for (double t : starts) lastStart = t <= opens[i] ? t : lastStart;
    for (double t : ends) lastEnd = t <= opens[i] ? t : lastEnd;
    EXPECT_GE(lastEnd, lastStart) << opens[i];
  }
}

// The banner is the network's: a tap on it is its click, not the game's
// tap that starts the race.
TEST_F(AdsCommandTest, ATapOnTheBannerIsTheAdsAndNotTheGames) {
  Write("tap.json", R"([{"time": 0.5, "tap": "MediationAds/SafeArea/AdBanner"}])");
  ASSERT_EQ(RunStepdash("play --headless --frames 60 --fixed-dt 0.02 --input " + dir + "/tap.json"),
            0)
      << Read("err.txt");
  EXPECT_EQ(Times("mediation", "bannerClicked").size(), 1u);
  EXPECT_EQ(Times("attribution", "sendEvent", "banner_click").size(), 1u);
  EXPECT_TRUE(Times("analytics", "logEvent", "game_start").empty());
}

// The banner takes the foot of the screen: nothing the cover writes may sit
// beneath it (the keys' small print once did).
TEST_F(AdsCommandTest, TheBannerHidesNoTextOfTheCover) {
  ASSERT_EQ(
      RunStepdash("play --headless --frames 60 --fixed-dt 0.02 --ui-tree " + dir + "/tree.json"), 0)
      << Read("err.txt");
  const nlohmann::json tree = nlohmann::json::parse(Read("tree.json"));
  double bannerTop = -1;
  for (const auto& element : tree["elements"])
    if (element["path"] == "MediationAds/SafeArea/AdBanner" && element["visible"])
      bannerTop = element["rect"]["y"].get<double>() + element["rect"]["height"].get<double>();
  ASSERT_GT(bannerTop, 0) << "no banner on the cover";
  int texts = 0;
  for (const auto& element : tree["elements"]) {
    const std::string path = element["path"];
    if (path.rfind("Screens/Cover/", 0) != 0 || element["type"] != "Text" || !element["visible"])
      continue;
    ++texts;
    EXPECT_GE(element["rect"]["y"].get<double>(), bannerTop) << path;
  }
  EXPECT_GT(texts, 3);
}

}  // namespace
