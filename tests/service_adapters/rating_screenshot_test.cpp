/*
 * Plays one race to its end for each of three languages and checks the rating prompt that comes
 * up, first through its objects (texts, glyphs, sizes) and then through the pixels of a captured
 * frame. The helpers turn a path under the prompt's root into an object, its rectangle and a
 * colour or share of pixels there. The clock, service script, seed and language have to be in
 * place before the scene loads, so SetUp prepares them and the test itself loads the race.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/character.h"
#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/localisation/localisation.h"
#include "engine/render/screenshot.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_flow/level_manager.h"
#include "game_flow/race_window_fixture.h"
#include "packages/localisation/language.h"
#include "packages/rate_box/rate_box.h"
#include "packages/rate_box/rate_box_dialog.h"
#include "publisher_sdk/brisk_sdk.h"
#include "scenes/race_scene.h"
#include "service_clients/service_script.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/screenshot_support.h"

namespace {

using engine::Color;
using packages::rate_box::RateBox;
using Look = packages::rate_box::RateBoxLook;

// The rating prompt as a player meets it: over the completed level of the
// fifth good game, a minute after the launch. Photographed, written to the
// test folder for a look, and checked by its key pixels.
class RatingScreenshotTest : public game_flow_test::RaceWindowTest,
                             public ::testing::WithParamInterface<const char*> {
 protected:
  // The base fixture comes first, and the scene is left to the test, which still has to store the
  // earlier games before the race starts.
  void SetUp() override {
    RaceWindowTest::SetUp();
    Brisk::BriskSDK::ResetForNextRun();
    // No interstitial comes over the prompt at the level's end.
    service_clients::ServiceScript script;
    std::string error;
    // The script names a single setting; whatever it leaves out keeps its default.
    ASSERT_TRUE(service_clients::ServiceScript::Parse(
        nlohmann::json{{"mediation", {{"interstitial", {{"fill", false}}}}}}, &script, &error))
        << error;
    service_clients::ServiceScript::SetCurrent(script);
    // With a clock moved by hand, the minute since the launch passes without waiting for it.
    engine::Time::SetClock(&clock);
    OpenRaceWindow(540, 1080);
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
    packages::localisation::Language::SetRunLanguageCode(GetParam());
  }
  // The SDK's state and the current script outlive the fixture. Without the last line the next
  // test in this process would also run without interstitials.
  void TearDown() override {
    RaceWindowTest::TearDown();
    Brisk::BriskSDK::ResetForNextRun();
    service_clients::ServiceScript::SetCurrent(service_clients::ServiceScript());
  }

  // A missing object is reported with its path and returned as null. TextAt and Box turn that into
  // an empty text or rectangle, so the test goes on and can report more.
  static engine::GameObject* Find(const std::string& path) {
    engine::GameObject* root = engine::GameObject::Find(RateBox::kObjectName);
    engine::Transform* found = root ? root->transform()->Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found ? found->gameObject() : nullptr;
  }
  static std::string TextAt(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponent<engine::ui::Text>()->text : std::string();
  }
  static engine::Rect Box(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponent<engine::ui::RectTransform>()->worldRect() : engine::Rect();
  }
  Color At(const std::string& path, float fx = 0.5f, float fy = 0.5f) const {
    return testing_support::PixelIn(frame, Box(path), fx, fy);
  }
  static void ExpectClose(Color actual, Color expected, const std::string& what) {
    testing_support::ExpectColourNear(actual, expected, 0.06f, what);
  }
  float DrawnShare(const std::string& path, Color ground) const {
    // The caller names the colour behind the text, which differs between the pills.
    return testing_support::DrawnShare(frame, Box(path), ground, 0.5f);
  }
  float InkShare(const std::string& path) const {
    return testing_support::InkShare(frame, Box(path));
  }

  // The engine is given this clock's address, so it is a member and lasts as long as the fixture.
  engine::ManualClock clock;
};

TEST_P(RatingScreenshotTest, ThePromptOverTheCompletedLevelShowsItsStarsTextsAndAnswers) {
  // Four good games already counted, on an installation a week old.
  engine::KeyValueStore::SetInt(RateBox::customEventCountKey, 4);
  // Both values are stored before the scene loads, so the prompt finds them however early it reads
  // them. With four games counted, the one played below is the fifth.
  engine::KeyValueStore::SetString(RateBox::installDateKey, "1700000000");
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(2);
  Tap();
  Frames(5);
  // One second more than the minute, added while the race is running, so that the time has already
  // passed when the level is completed.
  clock.Advance(61);
  Stepdash::Player* main = Stepdash::PlayerManager::Instance()->MainPlayer();
  ASSERT_NE(main, nullptr);
  // A fatal assertion inside a helper returns only from that helper; this wrapper is what stops
  // the test as well.
  ASSERT_NO_FATAL_FAILURE(DropIntoTheBasin(main->character.Get()));
  Frames(20);
  ASSERT_TRUE(RateBox::Instance().IsShowing());
  ASSERT_TRUE(host.CaptureFrame(frame));
  testing_support::KeepShot(frame, std::string("rating_prompt_") + GetParam());
  // In the player's language, every glyph in the face that draws it, and no
  // text wider or taller than its box.
  EXPECT_EQ(TextAt("Card/Title"), engine::Localisation::GetString("rating.title"));
  EXPECT_EQ(TextAt("Card/NeverButton/Label"), engine::Localisation::GetString("rating.never"));
  for (const char* path : {"Card/Title", "Card/Message", "Card/RateButton/Label",
                           "Card/LaterButton/Label", "Card/NeverButton/Label"}) {
    const engine::ui::Text* label = Find(path)->GetComponent<engine::ui::Text>();
    // The bold flag and the effective font file go in because a glyph may exist in one face and be
    // absent from another, which matters most for Japanese.
    EXPECT_TRUE(engine::ui::Font::HasGlyphs(label->text,
                                            label->fontStyle == engine::ui::FontStyle::Bold,
                                            engine::ui::Font::EffectiveFontFile(label->fontFile)))
        << path << ": \"" << label->text << "\"";
    const engine::Rect box = Find(path)->GetComponent<engine::ui::RectTransform>()->worldRect();
    // The extra pixel allows for a bitmap rounded up to whole pixels: in a box 120.4 wide a bitmap
    // of 121 passes and one of 122 fails.
    EXPECT_LE(label->bitmap().width, box.width + 1) << path;
    EXPECT_LE(label->bitmap().height, box.height + 1) << path;
  }

  // Rows count from the bottom, so in a 1080 pixel high frame this is row 1075, near the top left
  // corner and clear of the card.
  const Color corner = frame.GetPixel(5, frame.height - 5);
  EXPECT_LT(corner.r + corner.g + corner.b, 1.3f) << "the game behind is shaded";
  ExpectClose(At("Card", 0.03f, 0.5f), Look::card, "card");
  EXPECT_GT(InkShare("Card/Title"), 0.08f) << "the title is written";
  EXPECT_GT(InkShare("Card/Message"), 0.04f) << "the message is written";
  // Each star is drawn: gold at its heart, the card between its points.
  for (const char* star : {"Card/Stars/Star1", "Card/Stars/Star3", "Card/Stars/Star5"}) {
    // The first, middle and last star stand for the row. The second sample, 6% in from the corner,
    // falls outside the points.
    ExpectClose(At(star, 0.5f, 0.45f), Look::star, star);
    ExpectClose(At(star, 0.06f, 0.06f), Look::card, std::string(star) + " corner");
  }
  // A tenth of the way in, the sample meets the pill and stays clear of its label.
  ExpectClose(At("Card/RateButton", 0.1f), Look::primary, "Rate");
  ExpectClose(At("Card/LaterButton", 0.1f), Look::secondary, "Later");
  ExpectClose(At("Card/NeverButton", 0.1f), Look::secondary, "Never");
  // Each answer's label is written on its pill.
  const struct {
    const char* path;
    Color pill;
  } labels[] = {{"Card/RateButton/Label", Look::primary},
                {"Card/LaterButton/Label", Look::secondary},
                {"Card/NeverButton/Label", Look::secondary}};
  for (const auto& label : labels)
    EXPECT_GT(DrawnShare(label.path, label.pill), 0.02f) << label.path << " is written";
}

INSTANTIATE_TEST_SUITE_P(Languages, RatingScreenshotTest, ::testing::Values("en-GB", "ja", "de"),
                         [](const auto& shot) {
                           // Test names may hold only letters, digits and underscores, so "en-GB"
                           // has to become "enGB".
                           std::string name = shot.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
