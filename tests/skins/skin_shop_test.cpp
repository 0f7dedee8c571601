/*
 * Runs the skin shop from tap to worn skin: cards are built in code, blocks are hit, and the
 * wallet, the store and the manager's layer 0 are read back. A price is counted in taps; times the
 * wallet's click value, less what the store says was paid, it gives the number on the block. At
 * zero the block breaks, the lock opens and the skin is chosen. Cards read the store when they are
 * switched on, so tests write paid amounts first, or switch a card off and on again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/money_manager.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "presentation/activator.h"
#include "presentation/hsb_color.h"
#include "skins/block_color_manager.h"
#include "skins/click_animation_controller.h"
#include "skins/lock_activator.h"
#include "skins/locked_block.h"
#include "skins/skin_layer.h"
#include "skins/skin_restorer.h"
#include "skins/skin_selector.h"
#include "skins/skin_shop_buttons.h"
#include "skins/skin_shop_manager.h"
#include "skins_fixture.h"

namespace skins_test {
namespace {

using engine::GameObject;
using Stepdash::EHapticFeedbackType;
using Stepdash::LockedBlock;

// A shop built in code: wallets, the click values, the block colours, and
// cards made the way the shop screen makes them (a preset, its block and
// the lock's two looks), on a real store in a temporary folder.
class SkinShopTest : public SkinsTest {
 protected:
  void SetUp() override {
    SkinsTest::SetUp();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stepdash-shop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(engine::KeyValueStore::Open(dir_ + "/" + engine::KeyValueStore::kFileName));
    money = GameObject::Create("MoneyManager")->AddComponent<VodUduzi::MoneyManager>();
    manager = MakeManager(1);
    manager->SetSkin(0, MakeSkin("Default"));
    colors = GameObject::Create("BlockColors")->AddComponent<Stepdash::BlockColorManager>();
  }
  void TearDown() override {
    engine::KeyValueStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    SkinsTest::TearDown();
  }

  // Click values must be known when the manager wakes: built switched off.
  Stepdash::SkinShopManager* MakeShop(int crownsPerTap) {
    GameObject* go = GameObject::Create("SkinShop");
    go->SetActive(false);
    auto* shop = go->AddComponent<Stepdash::SkinShopManager>();
    Stepdash::SkinShopManager::UnlockClickInfos crowns;
    crowns.clickValue = crownsPerTap;
    shop->unlockClickInfosList.push_back(crowns);
    go->SetActive(true);
    return shop;
  }

  // cost is a number of taps, not of coins: 30 at five crowns a tap is a price of 150. Without a
  // wallet name the item is left out and the skin is paid in crowns.
  VorAvod::Skin* MakePricedSkin(const std::string& id, int cost, const std::string& wallet = "") {
    VorAvod::Skin* skin = MakeSkin(id);
    AddString(skin, "NameID", id);
    AddItem<VorAvod::SkinItem_Int>(skin, "SkinCost")->value = cost;
    if (!wallet.empty()) AddString(skin, "UnlockMoneyName", wallet);
    return skin;
  }

  struct Card {
    VorAvod::SkinSelector* preset = nullptr;
    LockedBlock* block = nullptr;
    Stepdash::LockActivator* lock = nullptr;
    engine::ui::Text* text = nullptr;
    GameObject* root = nullptr;
    bool BlockShown() const { return block->gameObject()->activeSelf(); }
  };

  static Card MakeCard(VorAvod::Skin* skin) {
    Card card;
    card.root = GameObject::Create(skin->gameObject()->name() + "Card");
    // The root stays off while the parts are linked, because the block and the lock work out their
    // state when they are switched on. Turned on earlier, they would run with the preset, the text
    // and the activator still unset.
    card.root->SetActive(false);
    card.preset = card.root->AddComponent<VorAvod::SkinSelector>();
    card.preset->skins = {skin};
    GameObject* blockObject = GameObject::Create("Block", card.root->transform());
    card.block = blockObject->AddComponent<LockedBlock>();
    card.block->skinSelector = card.preset;
    card.text = blockObject->AddComponent<engine::ui::Text>();
    card.block->valueTextComponent = card.text;
    card.block->colorImage = blockObject->AddComponent<engine::ui::Image>();
    card.lock = card.root->AddComponent<Stepdash::LockActivator>();
    card.lock->lockedBlock = card.block;
    card.lock->skinSelector = card.preset;
    auto* looks = card.root->AddComponent<Stepdash::Activator>();
    // Group 0 is the locked look and holds the block; group 1 is the unlocked look and stays
    // empty. Unlocking moves to group 1, which hides the block, and that is what BlockShown sees.
    looks->activationGroups.resize(2);
    looks->activationGroups[0].objects.emplace_back(blockObject);
    looks->SetFirstActiveState(0);
    card.lock->activator = looks;
    card.block->lockActivator = card.lock;
    card.root->AddComponent<Stepdash::LockedBlock_Reference>()->lockedBlock = card.block;
    card.root->SetActive(true);
    return card;
  }

  VodUduzi::MoneyManager* money = nullptr;
  VorAvod::SkinManager* manager = nullptr;
  Stepdash::BlockColorManager* colors = nullptr;
  std::string dir_;
};

TEST_F(SkinShopTest, EachTapPaysTheClickValueOrWhatIsLeftAndTheLastOneBreaksTheBlock) {
  struct Step {
    int spent;
    int remaining;
    EHapticFeedbackType haptic;
  };
  struct Case {
    const char* name;
    int crownsPerTap;
    int skinCost;
    int spentBefore;
    int crowns;
    int shownFirst;
    std::vector<Step> taps;
    int crownsAfter;
  };
  using enum EHapticFeedbackType;
  // The first block shows skinCost * crownsPerTap - spentBefore = 3 * 4 - 7 = 5. A tap takes the
  // smallest of the click value, the rest and the wallet: min(4, 5, 3) = 3 leaves 2, and the next
  // tap finds no crowns, spends 0 and reports Failure. In the last row min(5, 2, 9) = 2, so
  // nothing is overpaid and 7 crowns stay.
  const Case cases[] = {
      // A price of 12 with 7 paid in an earlier run; the player has 3.
      {"partly paid, short of money", 4, 3, 7, 3, 5, {{3, 2, Light}, {0, 2, Failure}}, 0},
      {"paid off", 1, 2, 0, 5, 2, {{1, 1, Light}, {1, 0, Heavy}}, 3},
      // Five crowns a tap on a skin of 30 taps: the block shows 150.
      {"five a tap", 5, 30, 0, 12, 150, {{5, 145, Light}, {5, 140, Light}, {2, 138, Light}}, 0},
      {"last tap takes only the rest", 5, 2, 8, 9, 2, {{2, 0, Heavy}}, 7},
  };
  Stepdash::SkinShopManager* shop = MakeShop(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shop->unlockClickValueByName["Crown"].clickValue = c.crownsPerTap;
    money->SetMoney("Crown", c.crowns);
    const std::string id = std::string("Skin ") + c.name;
    // The paid amount is stored under the skin's NameID before the card exists, so that the block
    // starts from it. Each case has an id of its own, or one case's payments would lower the next
    // one's price.
    engine::KeyValueStore::SetInt("LockedBlock_BallSpent_" + id, c.spentBefore);
    VorAvod::Skin* skin = MakePricedSkin(id, c.skinCost);
    Card card = MakeCard(skin);
    EXPECT_EQ(card.block->Value(), c.shownFirst);
    EXPECT_EQ(card.text->text, std::to_string(c.shownFirst));
    EXPECT_TRUE(card.BlockShown());
    for (const Step& step : c.taps) {
      const LockedBlock::HitResult hit = card.block->Hit({10, 10});
      EXPECT_EQ(hit.spent, step.spent);
      EXPECT_EQ(hit.remaining, step.remaining);
      EXPECT_EQ(hit.haptic, step.haptic);
      // A broken block is hidden as it is; one still standing shows the rest.
      if (step.remaining > 0) {
        EXPECT_EQ(card.text->text, std::to_string(step.remaining));
      }
    }
    EXPECT_EQ(money->GetMoney("Crown"), c.crownsAfter);
    const bool broke = c.taps.back().remaining == 0;
    EXPECT_EQ(card.lock->Unlocked(), broke);
    EXPECT_EQ(card.BlockShown(), !broke);
    EXPECT_EQ(manager->GetSkin(0) == skin, broke) << "a broken block chooses its skin";
    EXPECT_EQ(card.block->BallSpent(), c.spentBefore + c.crowns - c.crownsAfter);
  }
}

TEST_F(SkinShopTest, ASkinWithNothingToPayUnlocksWhenShownAndAnUnlockedOneStaysUnlocked) {
  MakeShop(1);
  engine::KeyValueStore::SetInt("LockedBlock_BallSpent_Paid", 20);
  // Free has no price and Paid has 20 of 20 paid, so both have nothing left and write their unlock
  // flag as they are switched on. Locked still owes 20 and writes none.
  const Card free = MakeCard(MakePricedSkin("Free", 0));
  const Card paid = MakeCard(MakePricedSkin("Paid", 20));
  const Card locked = MakeCard(MakePricedSkin("Locked", 20));
  EXPECT_EQ(engine::KeyValueStore::GetInt("LockActivator_Unlocked_Free"), 1);
  EXPECT_EQ(engine::KeyValueStore::GetInt("LockActivator_Unlocked_Paid"), 1);
  EXPECT_FALSE(engine::KeyValueStore::HasKey("LockActivator_Unlocked_Locked"));
  EXPECT_FALSE(free.BlockShown());
  EXPECT_FALSE(paid.BlockShown());
  EXPECT_TRUE(locked.BlockShown());
  // A later price rise shows the new remainder, but never locks a bought skin.
  engine::KeyValueStore::SetInt("LockActivator_Unlocked_Locked", 1);
  // Switching the card off and on makes it read the store again; the unlock flag wins although all
  // 20 crowns are still unpaid.
  locked.root->SetActive(false);
  locked.root->SetActive(true);
  EXPECT_FALSE(locked.BlockShown());
}

// A wallet the click values forgot used to make its skins free.
TEST_F(SkinShopTest, AWalletWithoutAClickValueCostsOneATapNotNothing) {
  MakeShop(1);
  money->SetMoney("Gem", 1);
  // The capture starts before the card is made, as the card already looks up the click value when
  // it is shown. The lookup may run several times, so the test asks for at least one error.
  engine::ScopedLogCapture log;
  const Card card = MakeCard(MakePricedSkin("Shiny", 3, "Gem"));
  EXPECT_GE(log.Count(engine::LogLevel::Error, "no click value for wallet \"Gem\""), 1);
  EXPECT_TRUE(card.BlockShown());
  EXPECT_FALSE(card.lock->Unlocked());
  // Three taps at the fallback of 1 make 3; a fallback of 0 would make the price 0 and open the
  // lock at once.
  EXPECT_EQ(card.block->Value(), 3);
  EXPECT_EQ(card.block->Hit({}).spent, 1);
  EXPECT_EQ(money->GetMoney("Gem"), 0);
}

TEST_F(SkinShopTest, ALockedSkinIsNeverChosenByItsButtonOrByTheRestorer) {
  MakeShop(1);
  VorAvod::Skin* cheap = MakePricedSkin("Cheap", 0);
  VorAvod::Skin* pricey = MakePricedSkin("Pricey", 50);
  const Card cheapCard = MakeCard(cheap);
  const Card priceyCard = MakeCard(pricey);
  const auto buttonOn = [](const Card& card) {
    auto* button = card.root->AddComponent<engine::ui::Button>();
    auto* select = card.root->AddComponent<Stepdash::SelectSkinButton>();
    select->skinSelector = card.preset;
    select->button = button;
    return button;
  };
  engine::ui::Button* priceyButton = buttonOn(priceyCard);
  engine::ui::Button* cheapButton = buttonOn(cheapCard);
  priceyButton->onClick.Raise();
  EXPECT_NE(manager->GetSkin(0), pricey);
  cheapButton->onClick.Raise();
  EXPECT_EQ(manager->GetSkin(0), cheap);

  // A store edited by hand (or written by an older build) names the locked one.
  auto* list = GameObject::Create("Characters")->AddComponent<VorAvod::SkinList>();
  list->skins = {cheap, pricey};
  auto* restorer = GameObject::Create("CharacterRestorer")->AddComponent<VorAvod::SkinRestorer>();
  restorer->skinList = list;
  // The restorer asks this function before it puts a skin on; with it, a stored id alone cannot
  // put on a skin that is still locked.
  restorer->skinAllowed = &Stepdash::LockActivator::IsSkinUnlocked;
  restorer->SetSkinID("Pricey");
  engine::ScopedLogCapture log;
  restorer->Restore();
  EXPECT_EQ(manager->GetSkin(0), cheap);
  EXPECT_TRUE(log.Contains("\"Pricey\" is not allowed"));
  engine::KeyValueStore::SetInt("LockedBlock_BallSpent_Pricey", 50);
  restorer->Restore();
  EXPECT_EQ(manager->GetSkin(0), pricey) << "paid in full, it may be worn";
}

TEST_F(SkinShopTest, TheBadgeLightsOnlyWhileALockedPricedSkinCanBePaidInFull) {
  MakeShop(1);
  engine::KeyValueStore::SetInt("LockedBlock_BallSpent_Half", 5);
  auto* spawner = GameObject::Create("Cards")->AddComponent<Stepdash::SkinSelectorsSpawner>();
  // Still to pay: Free nothing, Half 10 - 5 = 5 crowns, Dear 40 crowns and Gemmy 2 gems. Free is
  // already unlocked and must not light the badge, or the first case would fail.
  for (VorAvod::Skin* skin : {MakePricedSkin("Free", 0), MakePricedSkin("Half", 10),
                              MakePricedSkin("Dear", 40), MakePricedSkin("Gemmy", 2, "Gem")})
    spawner->skinSelectors.emplace_back(MakeCard(skin).preset);
  GameObject* badgeObject = GameObject::Create("Badge");
  auto* notification = GameObject::Create("ShopButton")
                           ->AddComponent<Stepdash::ActivateCharacterSkinAvailableNotification>();
  auto* activator = notification->gameObject()->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(2);
  activator->activationGroups[1].objects.emplace_back(badgeObject);
  activator->SetFirstActiveState(0);
  notification->activator = activator;
  notification->skinSelectorsSpawner = spawner;
  // Wallets are not added together and one affordable skin is enough: 39 crowns and 1 gem light
  // the badge through Half alone, while 1 gem by itself is one short of Gemmy's price.
  const struct {
    int crowns;
    int gems;
    bool lit;
  } cases[] = {{0, 0, false}, {4, 0, false}, {5, 0, true},
               {39, 1, true}, {0, 1, false}, {0, 2, true}};
  for (const auto& c : cases) {
    money->SetMoney("Crown", c.crowns);
    money->SetMoney("Gem", c.gems);
    // Judged once per showing: switch the button off and on again.
    notification->gameObject()->SetActive(false);
    notification->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(notification->IsSkinAvailable(), c.lit) << c.crowns << " crowns, " << c.gems;
    EXPECT_EQ(badgeObject->activeSelf(), c.lit) << c.crowns << " crowns, " << c.gems;
  }
  money->SetMoney("Crown", 0);
  Frames(2);
  EXPECT_TRUE(badgeObject->activeSelf()) << "evaluated once per enabling, not every frame";
}

TEST_F(SkinShopTest, BlockColoursTurnFromRedAtOneTapToCyanAtFiftyOrMore) {
  // Taps are held to 1 to 50 and the hue runs evenly from 0 to 0.5 between them: 25 taps give 0.5
  // * (25 - 1) / 49, about 0.245, while -3 reads as 1 and 400 as 50.
  const struct {
    int taps;
    float hue;
  } cases[] = {{-3, 0}, {1, 0}, {25, 0.5f * 24 / 49}, {50, 0.5f}, {400, 0.5f}};
  for (const auto& c : cases) {
    const Stepdash::HSBColor hsb(colors->GetBlockColor(c.taps, false));
    EXPECT_NEAR(hsb.h, c.hue, 2e-3) << c.taps;
    EXPECT_NEAR(hsb.s, 210.0f / 255, 2e-3);
    EXPECT_NEAR(hsb.b, 210.0f / 255, 2e-3);
    EXPECT_EQ(colors->GetBlockColor(c.taps, true), colors->GetBlockColor(c.taps, false));
  }
  EXPECT_EQ(colors->GetBlockColorPercent(0.5f, false), colors->GetBlockColor(25, false));
  // With useColor on, the colour runs from begin to end instead of around the hues. The second
  // argument, which changed nothing before, now swaps the direction, so 50 taps give begin.
  colors->useColor = true;
  colors->begin = engine::Color::red();
  colors->end = engine::Color::blue();
  EXPECT_EQ(colors->GetBlockColor(1, false), engine::Color::red());
  EXPECT_EQ(colors->GetBlockColor(50, false), engine::Color::blue());
  EXPECT_EQ(colors->GetBlockColor(50, true), engine::Color::red());
}

TEST_F(SkinShopTest, AWalletWithoutEffectsSkipsThemAndOneWithThemPlacesThemAtTheTap) {
  Stepdash::SkinShopManager* shop = MakeShop(1);
  GameObject* root = GameObject::Create("Effects");
  shop->clickFxRoot = root->transform();
  engine::ScopedLogCapture log;
  // Crown has a click value without an effect and Gem has no entry at all; both must give null and
  // one warning each.
  EXPECT_EQ(shop->SpawnUnlockClickFx_Hit("Crown", {5, 5}), nullptr);
  EXPECT_EQ(shop->SpawnUnlockClickFx_Kill("Gem", {5, 5}), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no effect for wallet"), 2);
  // The template builds a bare object, enough to show where it lands: under clickFxRoot, at the
  // tap's x and y with z 0.
  shop->unlockClickValueByName["Crown"].clickFxPrefab_hit =
      engine::Template{"Pop", [](GameObject&) {}};
  GameObject* pop = shop->SpawnUnlockClickFx_Hit("Crown", {5, 7});
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->transform()->parent(), root->transform());
  EXPECT_EQ(pop->transform()->position(), engine::Vector3(5, 7, 0));
}

TEST_F(SkinShopTest, ThePriceShowsThePictureOfTheSkinsWallet) {
  MakeShop(1);
  const auto crown = std::make_shared<engine::ui::Sprite>();
  const auto gem = std::make_shared<engine::ui::Sprite>();
  const auto designers = std::make_shared<engine::ui::Sprite>();
  struct Case {
    const char* wallet;  // "" names none: crowns
    std::shared_ptr<engine::ui::Sprite> shown;
  };
  // The empty wallet name falls back to Crown, and Ruby has no entry in moneyIcons, so the picture
  // already on the image stays.
  for (const Case& c : {Case{"", crown}, Case{"Gem", gem}, Case{"Ruby", designers}}) {
    SCOPED_TRACE(c.wallet);
    Card card = MakeCard(MakePricedSkin(std::string("Priced") + c.wallet, 10, c.wallet));
    auto* icon = card.block->gameObject()->AddComponent<engine::ui::Image>();
    icon->sprite = designers;
    card.block->moneyIconImage = icon;
    card.block->moneyIcons = {{"Crown", crown}, {"Gem", gem}};
    // The card was already shown before the icon was linked, so the block is switched again to
    // make it pick its picture.
    card.block->gameObject()->SetActive(false);
    card.block->gameObject()->SetActive(true);
    EXPECT_EQ(icon->sprite, c.shown);
  }
}

TEST_F(SkinShopTest, ATapEffectShowsWhileItsOpacityLastsAndGoesWithTheScreen) {
  GameObject* fx = GameObject::Create("Fx");
  // The Ref turns null when its object is destroyed; fx would then be a dangling pointer, which is
  // why the last check uses the handle.
  const engine::Ref<GameObject> handle(fx);
  auto* click = fx->AddComponent<Stepdash::ClickAnimationController>();
  auto* image = fx->AddComponent<engine::ui::Image>();
  // clickObject is the effect itself, so switching it off at opacity 0 also disables
  // DestroyUnlockClickFxOnDisable, which destroys the object.
  click->clickObject = fx;
  click->clickImage = image;
  fx->AddComponent<Stepdash::DestroyUnlockClickFxOnDisable>();
  click->opacity = 1.7f;
  click->scale = 2;
  Frames(1);
  EXPECT_EQ(click->opacity, 1);
  EXPECT_EQ(fx->transform()->localScale(), engine::Vector3(2, 2, 2));
  click->opacity = 0.4f;
  Frames(1);
  EXPECT_FLOAT_EQ(image->color.a, 0.4f);
  click->opacity = 0;
  Frames(1);
  EXPECT_FALSE(handle) << "faded out, the effect switches off and goes";
}

}  // namespace
}  // namespace skins_test
