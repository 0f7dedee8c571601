/*
 * Tests how ShopManager opens and closes a shop by name, and how the shop's cards change the worn
 * skin. A ShopOpenController ties a name to the Activator that switches the screen, and the
 * manager passes a request on to the controller registered under that name. Registration takes
 * place in a frame after the name has been set, so the tests run one frame after making a
 * controller. The card tests build on the same shop and raise the buttons' click events directly.
 */
#include "game_flow/shop_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game_flow_fixture.h"
#include "presentation/activator.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_manager.h"
#include "skins/skin_selector.h"
#include "skins/skin_shop_buttons.h"

using game_flow_test::GameFlowTest;
using game_flow_test::HooksOf;
using GameFramework::EGameRestartMode;
using GameFramework::Game;
using GameFramework::ShopManager;

namespace {

class ShopTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    game = MakeGame();
    // In this mode a restart shows up as another OnLoadGame in the recorder, which is what Loads
    // counts.
    game->restartMode = EGameRestartMode::ManagedRestart;
    MakeRecorder("r");
    shops = engine::GameObject::Create("Shops")->AddComponent<ShopManager>();
    screen = engine::GameObject::Create("ShopScreen");
    auto* activator = engine::GameObject::Create("ShopSwitch")->AddComponent<Stepdash::Activator>();
    activator->activationGroups.resize(2);
    activator->activationGroups[1].objects.emplace_back(screen);
    // Group 0 is left empty and stands for the closed shop; the screen is in group 1, so it starts
    // switched off.
    activator->SetFirstActiveState(0);
    auto* controller = activator->gameObject()->AddComponent<GameFramework::ShopOpenController>();
    controller->shopName = "Skins";
    controller->shopScreenActivator = activator;
    // The load brings the game to the cover, the only phase in which a shop opens, and the frame
    // lets the controller register.
    game->CallFirstLoadGame();
    Frames(1);
  }

  // Includes the load made in SetUp, so a test starts at 1 and one restart makes it 2.
  static int Loads() {
    const auto hooks = HooksOf("r");
    return static_cast<int>(std::count(hooks.begin(), hooks.end(), "OnLoadGame"));
  }

  Game* game = nullptr;
  ShopManager* shops = nullptr;
  engine::GameObject* screen = nullptr;
};

TEST_F(ShopTest, AShopOpensOnlyFromTheCoverAndEveryRequestIsLogged) {
  engine::ScopedLogCapture log;
  EXPECT_FALSE(screen->activeSelf());
  shops->OpenShop("Skins");
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_TRUE(shops->IsShopOpen("Skins"));
  shops->CloseShop("Skins");
  EXPECT_FALSE(screen->activeSelf());
  game->GameStart();
  shops->OpenShop("Skins", true);
  EXPECT_FALSE(screen->activeSelf()) << "the race has started";
  shops->CloseShop("Nowhere");
  // The line records the request and not its outcome: the opening refused during the race counts
  // here too. Closing writes the same line with False, even for a name that no controller has.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "OpenShop : Skins : True"), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "OpenShop : Skins : False"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "OpenShop : Nowhere : False"), 1);
}

TEST_F(ShopTest, ASecondShopOfTheSameNameLeavesTheFirstInPlace) {
  auto* other =
      engine::GameObject::Create("Other")->AddComponent<GameFramework::ShopOpenController>();
  other->shopName = "Skins";
  engine::ScopedLogCapture log;
  Frames(1);
  EXPECT_TRUE(log.Contains("\"Skins\" is registered already"));
  // The second controller has no activator, so the screen can come on only through the first.
  shops->OpenShop("Skins");
  EXPECT_TRUE(screen->activeSelf());
}

// A controller that goes before the manager takes its entry with it; one
// that was refused leaves the registered one in place.
TEST_F(ShopTest, AControllerDestroyedBeforeTheManagerLeavesNoEntry) {
  auto* refused =
      engine::GameObject::Create("Other")->AddComponent<GameFramework::ShopOpenController>();
  refused->shopName = "Skins";
  Frames(1);
  // Both controllers carry the name Skins, so removing the entry by name alone would take away the
  // registered one.
  engine::DestroyImmediate(refused->gameObject());
  // The count is asked before the subscript, which on a standard map adds a missing key and would
  // hide a lost entry.
  ASSERT_EQ(shops->shopOpenControllers.count("Skins"), 1u);
  EXPECT_TRUE(shops->shopOpenControllers["Skins"]);

  // SetUp put the registered controller on this object, so it is destroyed along with it.
  engine::DestroyImmediate(engine::GameObject::Find("ShopSwitch"));
  EXPECT_EQ(shops->shopOpenControllers.count("Skins"), 0u);
  // The name is free again for a new screen.
  auto* next =
      engine::GameObject::Create("Next")->AddComponent<GameFramework::ShopOpenController>();
  next->shopName = "Skins";
  Frames(1);
  EXPECT_EQ(shops->shopOpenControllers["Skins"].Get(), next);
}

// Two free skins, each on a shop card whose button selects it.
class ShopCardsTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    manager = engine::GameObject::Create("SkinManager")->AddComponent<VorAvod::SkinManager>();
    manager->skins.resize(1);
    for (const char* id : {"Sunny", "Minty"}) {
      auto* skin = engine::GameObject::Create(id)->AddComponent<VorAvod::Skin>();
      skin->gameObject()->AddComponent<VorAvod::SkinItem_String>()->skinItemName = "NameID";
      skin->GetComponent<VorAvod::SkinItem_String>()->value = id;
      auto* card = engine::GameObject::Create(std::string(id) + "Card");
      auto* preset = card->AddComponent<VorAvod::SkinSelector>();
      preset->skins = {skin};
      auto* button = card->AddComponent<engine::ui::Button>();
      auto* select = card->AddComponent<Stepdash::SelectShopSkinButton>();
      select->skinSelector = preset;
      select->button = button;
      select->shopName = "Skins";
      // The two lists run in step: index 0 is Sunny and index 1 is Minty, for the button as for
      // the skin.
      buttons.push_back(button);
      skins.push_back(skin);
    }
    // Sunny is worn from the start, so a first tap on card 1 is a real change and a second one
    // meets the worn skin.
    manager->SetSkin(0, skins[0]);
  }

  VorAvod::SkinManager* manager = nullptr;
  std::vector<engine::ui::Button*> buttons;
  std::vector<VorAvod::Skin*> skins;
};

TEST_F(ShopCardsTest, TappingAnotherSkinChoosesItAndTappingTheWornOneClosesTheShop) {
  shops->OpenShop("Skins");
  buttons[1]->onClick.Raise();
  EXPECT_EQ(manager->GetSkin(0), skins[1]);
  EXPECT_TRUE(screen->activeSelf()) << "a first tap only chooses";
  buttons[1]->onClick.Raise();
  EXPECT_FALSE(screen->activeSelf()) << "a tap on the worn skin closes the shop";
  EXPECT_EQ(manager->GetSkin(0), skins[1]);
}

// A skin chosen by a tap restarts the play; the restart waits until the
// interface has finished with the tap, so nothing reloads under its walk.
TEST_F(ShopCardsTest, AChangeOfSkinRestartsThePlayAfterTheTapsHandlersHaveRun) {
  engine::GameObject::Create("Restarter")->AddComponent<Stepdash::RestartOnSkinChange>();
  // Stays at -1 if the handler is never called, which no count of loads could be mistaken for.
  int loadsSeenByALaterHandler = -1;
  engine::Subscription later(buttons[1]->onClick, [&] { loadsSeenByALaterHandler = Loads(); });
  ASSERT_EQ(Loads(), 1);
  buttons[1]->onClick.Raise();
  EXPECT_EQ(loadsSeenByALaterHandler, 1) << "no reload inside the tap's handlers";
  EXPECT_EQ(Loads(), 1);
  Frames(1);
  EXPECT_EQ(Loads(), 2) << "the play restarted at the end of the frame's updates";
  // Further frames would reveal a restart request that was not cleared once it had been carried
  // out.
  Frames(2);
  EXPECT_EQ(Loads(), 2) << "once per change";
}

}  // namespace
