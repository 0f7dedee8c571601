/*
 * Plays scripted games through the SDK facade and checks when the rating prompt appears, from two
 * sides: the rating events in the analytics log and the prompt's objects in the scene. Time moves
 * with stepped frames and explicit clock advances, so waits of a minute or of days take no real
 * time. A relaunch rebuilds the engine and the SDK but keeps the store file, the service log and
 * the clock object, which separates what is saved from what lives in memory. The last test needs
 * none of this and builds store addresses from plain arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "packages/rate_box/rate_box.h"
#include "publisher_sdk/brisk_rating_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "sdk_fixture.h"

namespace {

using Brisk::BriskSDK;
using packages::rate_box::RateBox;
using Names = std::vector<std::string>;

// A first launch on 1 June 2026, noon.
constexpr double kInstallDate = 1780315200;

// The rating prompt through the facade, as the game's ends of games reach
// it, on the scripted clock and a store on disk.
class RatingTest : public sdk_testing::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Set before the SDK starts, so that the first launch is dated from it; a test below expects
    // this very date in the store.
    engine::Time::SetStartupDate(kInstallDate);
    StartSdk();
    Step();
  }

  // One game of the level (a win or a loss), a second long.
  void Play(bool success, int level = 4, int score = 10) {
    BriskSDK::NotifyGameStart(level);
    // 50 frames of 0.02 s make the second. With the frame after the end a game takes 1.02 s, so
    // five games pass in about 5.1 s.
    Step(50);
    BriskSDK::NotifyGameEnd(score, success, level);
    Step();
  }

  // The rating events sent so far.
  Names RatingEvents() const {
    Names out;
    for (const std::string& name : EventNames("analytics"))
      if (name.rfind("rating_", 0) == 0) out.push_back(name);
    return out;
  }
  int Count(const std::string& event) const {
    int n = 0;
    // The comparison adds 1 or 0. Each call reads the log file again, so the count is current.
    for (const std::string& name : RatingEvents()) n += name == event;
    return n;
  }

  static bool PromptUp() {
    // Both must agree: the box's own state and an object that can be found in the scene.
    return RateBox::Instance().IsShowing() && engine::GameObject::Find(RateBox::kObjectName);
  }
  static engine::GameObject* Element(const std::string& path) {
    engine::GameObject* root = engine::GameObject::Find(RateBox::kObjectName);
    if (!root) return nullptr;
    engine::Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
  }
  static void Press(const std::string& button) {
    engine::GameObject* go = Element("Card/" + button);
    // A fatal assertion returns from this helper alone; the calling test runs on.
    ASSERT_NE(go, nullptr) << button;
    go->GetComponent<engine::ui::Button>()->Press();
  }

  // The game closes and starts again at `date`, with the same store.
  void Relaunch(double date) {
    // Closed before the reset and reopened from the same file below, so the next launch sees just
    // what was saved.
    engine::KeyValueStore::Close();
    testing_support::ResetEngine();
    BriskSDK::ResetForNextRun();
    engine::Time::SetClock(&clock);
    engine::Time::SetStartupDate(date);
    ASSERT_TRUE(engine::KeyValueStore::Open(dir + "/store.sqlite3"));
    BriskSDK::SetSettings(BriskInternal::BriskSDKSettings());
    StartSdk();
    Step();
  }
};

TEST_F(RatingTest, TheFifthGoodGameAMinuteAfterTheLaunchShowsThePrompt) {
  clock.Advance(61);
  for (int game = 1; game <= 4; ++game) Play(true);
  // Losses are no good games: they neither count nor try.
  Play(false);
  EXPECT_FALSE(PromptUp());
  EXPECT_EQ(Count("rating_opportunity"), 5);
  EXPECT_EQ(Count("rating_tryShow"), 4);
  EXPECT_EQ(Count("rating_show"), 0);

  Play(true);
  EXPECT_TRUE(PromptUp());
  const Names events = RatingEvents();
  // Six opportunities (five wins, one loss), five tries and one show. The size is asserted first
  // because the next check steps back three from the end.
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(Names(events.end() - 3, events.end()),
            (Names{"rating_opportunity", "rating_tryShow", "rating_show"}));
  // The prompt says what the SDK configured.
  EXPECT_EQ(Element("Card/Title")->GetComponent<engine::ui::Text>()->text, "Like the game?");
  EXPECT_EQ(Element("Card/Message")->GetComponent<engine::ui::Text>()->text,
            "Please take a moment to rate us.");
  for (const char* star : {"Card/Stars/Star1", "Card/Stars/Star5"})
    EXPECT_NE(Element(star), nullptr) << star;
}

TEST_F(RatingTest, FiveGoodGamesWithinTheFirstMinuteWaitForTheNextOne) {
  for (int game = 1; game <= 5; ++game) Play(true);
  EXPECT_FALSE(PromptUp()) << "a minute has not passed since the launch";
  EXPECT_EQ(Count("rating_show"), 0);
  clock.Advance(60);
  Play(true);
  EXPECT_TRUE(PromptUp());
  EXPECT_EQ(Count("rating_show"), 1);
}

TEST_F(RatingTest, WithoutLevelsOnlyABeatenBestScoreIsAGoodGame) {
  clock.Advance(61);
  // Scores 10, 20, ... beat the best each time; an equal score does not.
  for (int game = 1; game <= 4; ++game) Play(false, -1, game * 10);
  // A win that only equals the best of 40, after four losses that each beat it: without a level
  // the score decides, not the result.
  Play(true, -1, 40);
  EXPECT_EQ(Count("rating_tryShow"), 4);
  EXPECT_FALSE(PromptUp());
  Play(false, -1, 50);
  EXPECT_TRUE(PromptUp());
}

TEST_F(RatingTest, LaterWaitsADayOnTheClock) {
  clock.Advance(61);
  for (int game = 1; game <= 5; ++game) Play(true);
  ASSERT_TRUE(PromptUp());
  Press("LaterButton");
  Step();
  EXPECT_FALSE(PromptUp());

  // Two minutes short of a day, so the game's second does not reach it; the 120 s added later do.
  clock.Advance(86400 - 120);
  Play(true);
  EXPECT_FALSE(PromptUp()) << "less than a day after Later";
  clock.Advance(120);
  Play(true);
  EXPECT_TRUE(PromptUp());
  EXPECT_EQ(Count("rating_show"), 2);
}

TEST_F(RatingTest, NeverIsKeptAcrossLaunches) {
  clock.Advance(61);
  for (int game = 1; game <= 5; ++game) Play(true);
  ASSERT_TRUE(PromptUp());
  Press("NeverButton");
  Step();
  EXPECT_FALSE(PromptUp());

  // Two days on, with many good games, it never comes back.
  Relaunch(kInstallDate + 2 * 86400);
  clock.Advance(61);
  for (int game = 1; game <= 6; ++game) Play(true);
  EXPECT_FALSE(PromptUp());
  // The services' log runs on over the launch: one show, the first launch's.
  EXPECT_EQ(Count("rating_show"), 1);
  // Five tries before the relaunch and six after it: Never stops the show, not the try.
  EXPECT_EQ(Count("rating_tryShow"), 11);
}

TEST_F(RatingTest, TheCountAndTheInstallationDateSurviveALaunch) {
  // Four good games on the first day, one on the next launch: the fifth.
  for (int game = 1; game <= 4; ++game) Play(true);
  Relaunch(kInstallDate + 3600);
  clock.Advance(61);
  Play(true);
  EXPECT_TRUE(PromptUp());
  // The first launch's date, not the one an hour later, kept as whole seconds; the cast avoids the
  // decimals that a double would print.
  EXPECT_EQ(engine::KeyValueStore::GetString(RateBox::installDateKey),
            std::to_string(static_cast<long long>(kInstallDate)));
  EXPECT_EQ(RateBox::Instance().SessionsCount(), 2);
}

TEST_F(RatingTest, RateOpensTheStorePageAndIsNotAskedAgain) {
  std::vector<std::string> opened;
  engine::UrlOpener::SetOpener([&opened](const std::string& url) { opened.push_back(url); });
  clock.Advance(61);
  for (int game = 1; game <= 5; ++game) Play(true);
  ASSERT_TRUE(PromptUp());
  Press("RateButton");
  Step();
  // The opener holds a reference to the local list, so it must not stay set once the list is gone.
  engine::UrlOpener::SetOpener(nullptr);
  EXPECT_FALSE(PromptUp());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                              std::string(engine::Application::identifier)}));
  // Longer than the one day Later waits, so that delay cannot explain the missing prompt.
  clock.Advance(3 * 86400);
  Play(true);
  EXPECT_FALSE(PromptUp());
}

TEST_F(RatingTest, OfflineThePromptIsTriedButNotShown) {
  Script({{"reachability", "none"}});
  clock.Advance(61);
  for (int game = 1; game <= 5; ++game) Play(true);
  EXPECT_EQ(Count("rating_tryShow"), 5);
  EXPECT_FALSE(PromptUp());
}

TEST(RateBoxStoreUrlTest, EachPlatformHasItsStorePage) {
  using engine::RuntimePlatform;
  struct Case {
    RuntimePlatform platform;
    const char* appStoreId;
    const char* identifier;
    const char* url;
  };
  // Each platform reads one value and ignores the other: an iPhone without a store id gets an
  // empty address even though its identifier is filled in.
  const Case cases[] = {
      {RuntimePlatform::IPhonePlayer, "1234567890", "net.a.b",
       "https://apps.apple.com/app/id1234567890"},
      {RuntimePlatform::IPhonePlayer, "", "net.a.b", ""},
      {RuntimePlatform::Android, "1234567890", "net.a.b",
       "https://play.google.com/store/apps/details?id=net.a.b"},
      {RuntimePlatform::Android, "1", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RateBox::BuildStoreUrl(c.appStoreId, c.identifier, c.platform), c.url)
        << c.appStoreId << " " << c.identifier;
  }
}

}  // namespace
