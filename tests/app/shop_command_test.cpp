/*
 * Plays the shop from outside, through the real binary: commands are run one after another and
 * judged by exit code, by what they print and by the JSON they write. Payments and choices are
 * saved between runs, so each test first sets the wallet or a payment with a prefs command and
 * then reads the result back in a later run. The order of the runs inside a test therefore
 * matters. Shop, Skin and MainRacer only fetch and search the reports.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/binary_fixture.h"

namespace {

class ShopCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  // A failed run is recorded here with its error text but does not stop the test, since a function
  // that returns a value cannot use ASSERT. The parse that follows throws if shop.json holds no
  // valid JSON.
  nlohmann::json Shop() {
    EXPECT_EQ(RunStepdash("shop --json", "shop.json"), 0) << Read("err.txt");
    return nlohmann::json::parse(Read("shop.json"));
  }
  // The result refers into the shop passed in. A call such as Skin(Shop(), "Skipper")["spent"]
  // works only because the temporary report lives until the end of that whole expression.
  static const nlohmann::json& Skin(const nlohmann::json& shop, const std::string& id) {
    for (const auto& skin : shop["skins"]) {
      if (skin["nameID"] == id) return skin;
    }
    // Reading a key from a const null value throws, so an id that is not in the list ends the test
    // instead of comparing equal to something by chance.
    static const nlohmann::json none;
    return none;
  }
  // Returns a copy, so it can be used on a report that is itself a temporary. With no main racer
  // the result is null, and a field read from it matches no expected name.
  static nlohmann::json MainRacer(const nlohmann::json& report) {
    for (const auto& racer : report["racers"]) {
      if (racer["isMainPlayer"].get<bool>()) return racer;
    }
    return {};
  }
};

// The whole purchase as a player makes it, with named taps: the cover's
// shop button, the block of a locked skin until it breaks; the scene then
// reloads with the racer wearing the skin, and so does the next launch.
TEST_F(ShopCommandTest, APurchaseByNamedTapsDressesTheRacerNowAndAtTheNextLaunch) {
  ASSERT_EQ(RunStepdash("prefs set MoneyManager_Money_Crown 12"), 0);
  std::string script = R"([{"time": 0.5, "tap": "Cover/ShopButton"})";
  // Ten taps from 1.0 to 1.9 s pay one crown each, so the 12 crowns set above come down to the 2
  // checked at the end.
  for (int i = 0; i < 10; ++i)
    script += ",\n {\"time\": " + std::to_string(1.0 + 0.1 * i) +
              ", \"tap\": \"Content/Minty/Lock/Block\"}";
  // After the reload, the cover again: a finger starts the race.
  script += R"(, {"time": 2.8, "finger": 0, "phase": "began", "x": 200, "y": 300}])";
  Write("buy.json", script);
  ASSERT_EQ(RunStepdash("race --headless --level 2 --max-seconds 3.5 --input " + dir +
                            "/buy.json --trace " + dir + "/trace.jsonl",
                        "report.json"),
            0)
      << Read("err.txt");
  int loads = 0;
  // The comparison adds 1 for a load event and 0 for any other line. The first load and the reload
  // after the purchase make 2.
  for (const auto& line : JsonLines("trace.jsonl")) loads += line["event"] == "load";
  EXPECT_EQ(loads, 2) << "the purchase reloads the scene once";
  const auto report = nlohmann::json::parse(Read("report.json"));
  EXPECT_EQ(MainRacer(report)["skin"], "Minty");
  EXPECT_EQ(MainRacer(report)["hudColor"], "#73FFB3");

  const auto shop = Shop();
  EXPECT_EQ(shop["wallets"]["Crown"], 2);
  EXPECT_EQ(Skin(shop, "Minty")["unlocked"], true);
  EXPECT_EQ(Skin(shop, "Minty")["selected"], true);
  EXPECT_EQ(Skin(shop, "Minty")["spent"], 10);
  EXPECT_EQ(Skin(shop, "Sunny")["selected"], false);

  // This run gets no input at all, so the skin can only come from what the earlier race saved.
  ASSERT_EQ(RunStepdash("race --headless --level 2 --max-seconds 0.5", "again.json"), 0);
  EXPECT_EQ(MainRacer(nlohmann::json::parse(Read("again.json")))["skin"], "Minty");
}

TEST_F(ShopCommandTest, TapsPayTheWalletDownAndOnlyAnUnlockedSkinCanBeChosen) {
  const auto fresh = Shop();
  EXPECT_EQ(fresh["wallets"]["Crown"], 0);
  EXPECT_EQ(Skin(fresh, "Sunny")["unlocked"], true);
  EXPECT_EQ(Skin(fresh, "Sunny")["selected"], true);
  EXPECT_EQ(Skin(fresh, "Skipper")["remaining"], 15);
  EXPECT_EQ(Skin(fresh, "Skipper")["wallet"], "Crown");

  ASSERT_EQ(RunStepdash("prefs set MoneyManager_Money_Crown 2"), 0);
  // Two crowns cover two taps, 15 to 14 to 13. The third finds the wallet empty, pays nothing and
  // makes the whole command exit with 1.
  EXPECT_EQ(RunStepdash("shop tap Skipper --times 3"), 1);
  EXPECT_EQ(Read("out.txt"),
            "tap 1: spent 1, remaining 14, haptic Light\n"
            "tap 2: spent 1, remaining 13, haptic Light\n"
            "tap 3: spent 0, remaining 13, haptic Failure\n");
  // The two crowns paid before the failure stay paid.
  EXPECT_EQ(Skin(Shop(), "Skipper")["spent"], 2);

  // Exit code 1 means the command was understood but refused, 2 that an argument is missing.
  const struct {
    const char* args;
    int code;
    const char* says;
  } cases[] = {
      {"shop select Skipper", 1, "'Skipper' is locked"},
      {"shop select Nobody", 1, "no skin 'Nobody'"},
      {"shop tap Sunny", 1, "'Sunny' is unlocked; nothing to pay"},
      {"shop tap", 2, "NAMEID"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunStepdash(c.args), c.code) << c.args;
    EXPECT_NE(Read("err.txt").find(c.says), std::string::npos) << c.args << ": " << Read("err.txt");
  }
  EXPECT_EQ(Skin(Shop(), "Sunny")["selected"], true);
}

TEST_F(ShopCommandTest, SkinsListsEveryLayerWithItsChoiceAndWhatIsStillLocked) {
  // Berry's payment is written straight into the prefs, without a tap or a visit to the shop.
  ASSERT_EQ(RunStepdash("prefs set LockedBlock_BallSpent_Berry 20"), 0);
  ASSERT_EQ(RunStepdash("skins --json", "skins.json"), 0) << Read("err.txt");
  const auto layers = nlohmann::json::parse(Read("skins.json"))["layers"];
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0]["name"], "Character");
  const auto& characters = layers[0]["skins"];
  ASSERT_GE(characters.size(), 8u);
  // Equal colours collapse into one entry, so the set is as large as the list only when no two
  // characters share a main colour.
  std::set<std::string> bodies;
  for (const auto& skin : characters) {
    bodies.insert(skin["colors"]["MainColor"].get<std::string>());
    const bool first = skin["nameID"] == characters[0]["nameID"];
    // Berry is unlocked yet not selected: a payment found in the prefs does not change the choice,
    // which stays with the first skin.
    EXPECT_EQ(skin["selected"], first) << skin["nameID"];
    // A paid-up skin counts as bought before the shop ever showed it.
    EXPECT_EQ(skin["unlocked"], first || skin["nameID"] == "Berry") << skin["nameID"];
  }
  EXPECT_EQ(bodies.size(), characters.size()) << "every character looks different";
  EXPECT_EQ(characters[0]["cost"], 0);
  EXPECT_EQ(layers[1]["name"], "Theme");
  EXPECT_GE(layers[1]["skins"].size(), 4u);
  EXPECT_EQ(layers[1]["skins"][0]["selected"], true) << "level 1 shows the first theme";
  EXPECT_EQ(layers[2]["name"], "GameMode");
}

}  // namespace
