/*
 * Checks the icon a shop card shows of a character. The instantiator builds it from a figure
 * template, tints its parts from the skin held by the card's skin user, and registers its
 * animation with the card's activator. Selecting index 1 in the activator makes the icon spin, and
 * another index stops it. The fixture puts these on one card object, and the tests drive them by
 * setting templates, changing the skin and selecting an index, with frames in between for the
 * animation to follow.
 */
#include "characters/character_model_icon.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/character_model_icon_instantiator.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/ui/image.h"
#include "presentation/activation_controller_animator.h"
#include "presentation/activator.h"
#include "scenes/drawn_sprites.h"
#include "scenes/shop_setup.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_manager.h"
#include "support/engine_fixture.h"

namespace characters_test {
namespace {

using engine::Color;
using engine::GameObject;
using Stepdash::CharacterModelIcon;

// The shop's icon of a capped figure, shown by an instantiator whose skin
// user holds a skin of the figure's two colours, and animated by index 1 of
// an activator, as a shop card has them.
class CharacterModelIconTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The painted parts are made once and shared by the templates of a test, so a new template
    // does not paint them again.
    parts = std::make_shared<const scenes::FigureIconParts>(scenes::FigureIconParts::Paint(32));
    skin = GameObject::Create("Skin")->AddComponent<VorAvod::Skin>();
    // The parts get their colours by these item names: the body uses MainColor, while arms and cap
    // use SecondaryColor.
    for (const auto& [name, color] :
         {std::pair{"MainColor", Color::red()}, std::pair{"SecondaryColor", Color::blue()}}) {
      auto* item = skin->gameObject()->AddComponent<VorAvod::SkinItem_Color>();
      item->skinItemName = name;
      item->color = color;
    }
    GameObject* card = GameObject::Create("Card");
    user = card->AddComponent<VorAvod::SkinUserSimple>();
    user->SetSkin(0, skin);
    activator = card->AddComponent<Stepdash::Activator>();
    // Two groups are needed for index 1 to exist. Group 0 stays empty, so selecting it simply
    // leaves the icon at rest.
    activator->activationGroups.resize(2);
    instantiator = card->AddComponent<Stepdash::CharacterModelIconInstantiator>();
    instantiator->skinUser = user;
    instantiator->animationActivator = activator;
    setups = 0;
    // Counts the finished setups, which lets a test tell a kept icon from one that was built
    // again. The subscription is a member so that it outlives SetUp.
    sub = engine::Subscription(instantiator->afterCharacterModelSetup,
                               [this](CharacterModelIcon*) { ++setups; });
  }

  // Gives null for a part the figure does not have, such as ears on a capped one. ColourOf does
  // not check for that and may only be asked about parts that exist and carry an image.
  static GameObject* Part(CharacterModelIcon* icon, const char* name) {
    engine::Transform* t = icon->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  }
  static Color ColourOf(CharacterModelIcon* icon, const char* name) {
    return Part(icon, name)->GetComponent<engine::ui::Image>()->color;
  }
  static std::string State(CharacterModelIcon* icon) {
    return std::string(icon->animator->GetCurrentAnimatorStateInfo(0).name);
  }

  std::shared_ptr<const scenes::FigureIconParts> parts;
  VorAvod::Skin* skin = nullptr;
  VorAvod::SkinUserSimple* user = nullptr;
  Stepdash::Activator* activator = nullptr;
  Stepdash::CharacterModelIconInstantiator* instantiator = nullptr;
  int setups = 0;
  engine::Subscription sub;
};

TEST_F(CharacterModelIconTest, TheIconIsPreparedTintedByItsSkinAndShownFromTheWaistUp) {
  instantiator->SetCharacterModelIconPrefab(
      scenes::FigureIconTemplate("Skipper", scenes::FigureAccessory::Cap, parts));
  CharacterModelIcon* icon = instantiator->characterModelIconInstance.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(setups, 1);
  Frames(1);  // the colour applicators apply on their first frame
  EXPECT_EQ(ColourOf(icon, "Body"), Color::red());
  EXPECT_EQ(ColourOf(icon, "Arms"), Color::blue());
  EXPECT_EQ(ColourOf(icon, "Cap"), Color::blue());
  EXPECT_EQ(ColourOf(icon, "Face"), Color::white()) << "the face keeps its own ink";
  EXPECT_EQ(Part(icon, "Ears"), nullptr) << "only the eared figure has ears";
  // The player picks the skin's other look: the icon follows.
  skin->GetSkinItem<VorAvod::SkinItem_Color>("MainColor")->SetColor(Color::green());
  // Changing the colour is followed by a notice to the skin user. No frame runs before the check,
  // so the icon has to take the new colour within this call.
  user->NotifySkinChange();
  EXPECT_EQ(ColourOf(icon, "Body"), Color::green());

  // A bone that this figure does not draw is passed over. A hidden part stays in the tree with its
  // scale at zero.
  for (Stepdash::HumanBodyBones bone : CharacterModelIcon::humanBodyPartsToHideInIcon) {
    if (GameObject* hidden = Part(icon, CharacterModelIcon::BoneName(bone))) {
      EXPECT_EQ(hidden->transform()->localScale(), engine::Vector3::zero());
    }
  }
  // The loop above would also pass if the icon had none of the bones, so this makes sure that a
  // leg is really there.
  ASSERT_NE(Part(icon, "LeftUpperLeg"), nullptr);
  // The body keeps its full scale, so hiding the lower parts has not shrunk what should be seen.
  EXPECT_EQ(Part(icon, "Body")->transform()->localScale(), engine::Vector3::one());
  // The layer has to be defined for the comparison to mean anything. Checking the cap as well as
  // the icon shows that the layer reaches the parts below the root.
  const int layer = engine::Layers::NameToLayer("SpecificUI");
  ASSERT_GE(layer, 0);
  EXPECT_EQ(icon->gameObject()->layer(), layer);
  EXPECT_EQ(Part(icon, "Cap")->layer(), layer);
}

TEST_F(CharacterModelIconTest, TheActivatorsIndexOneTurnsTheIconAndANewIconTakesItsPlace) {
  // The index is chosen before there is an icon, so an icon made later must pick up the state that
  // is already active.
  activator->SetFirstActiveState(1);  // this card's skin is worn already
  instantiator->SetCharacterModelIconPrefab(
      scenes::FigureIconTemplate("Sunny", scenes::FigureAccessory::None, parts));
  CharacterModelIcon* first = instantiator->characterModelIconInstance.Get();
  ASSERT_NE(first, nullptr);
  Frames(2);
  EXPECT_EQ(State(first), "Spin") << "it starts turning as it appears";
  activator->SetSelectedIndex(0);
  Frames(2);
  EXPECT_EQ(State(first), "Still");
  // The state's name alone would not show an icon left halfway through a turn, so its scale must
  // be back to one as well.
  EXPECT_EQ(first->transform()->localScale(), engine::Vector3::one()) << "facing the player";

  // The same template again keeps the icon; another replaces it, and its
  // controller replaces the old one in the activator.
  instantiator->SetCharacterModelIconPrefab(
      scenes::FigureIconTemplate("Sunny", scenes::FigureAccessory::None, parts));
  // The second template comes from a new call with the same arguments, yet it counts as the same
  // one: the icon stays and no further setup is reported.
  EXPECT_EQ(instantiator->characterModelIconInstance.Get(), first);
  EXPECT_EQ(setups, 1);
  instantiator->SetCharacterModelIconPrefab(
      scenes::FigureIconTemplate("Berry", scenes::FigureAccessory::Ears, parts));
  Frames(1);
  CharacterModelIcon* second = instantiator->characterModelIconInstance.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(setups, 2);
  const auto& controllers = activator->activationGroups[1].activationControllers;
  // Exactly one controller must be left. Adding the new one without removing the old would give
  // two and leave the activator driving an icon that has been replaced.
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers.front().Get(), second->animatorActivationController.Get());
  // Index 0 was selected before the swap, so going back to 1 proves that the activator now drives
  // the new icon.
  activator->SetSelectedIndex(1);
  Frames(2);
  EXPECT_EQ(State(second), "Spin");
  EXPECT_EQ(ColourOf(second, "Ears"), Color::red()) << "ears in the body's colour";
}

}  // namespace
}  // namespace characters_test
