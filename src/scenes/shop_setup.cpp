/*
 * Builds the skin shop: its managers, its screen with a scrolling grid of cards, and the button on
 * the cover that opens it. AddShopToRaceScene sets the managers up first, then the screen, whose
 * spawner makes one card per skin from SkinCardTemplate; the same spawner then feeds the cover
 * button's badge. What is shown or hidden goes through two-group activators, where the index picks
 * the group. Cards, tap effects and figure icons are templates, whose lambdas run later for each
 * copy and so hold what they need by value. FigureIconTemplate stands apart and makes the small
 * figures.
 */
#include "scenes/shop_setup.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_model_icon.h"
#include "characters/character_model_icon_instantiator.h"
#include "characters/character_skin_applicators.h"
#include "economy/money_counter.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game_flow/shop_manager.h"
#include "presentation/activation_controller_animator.h"
#include "presentation/activation_controller_animator_deactivate_animation_end.h"
#include "presentation/activator.h"
#include "presentation/game_sound_set.h"
#include "presentation/play_sound_on_click.h"
#include "scenes/drawn_sprites.h"
#include "scenes/screen_parts.h"
#include "scenes/screens_setup.h"
#include "skins/block_color_manager.h"
#include "skins/click_animation_controller.h"
#include "skins/lock_activator.h"
#include "skins/locked_block.h"
#include "skins/locked_button.h"
#include "skins/skin.h"
#include "skins/skin_layer.h"
#include "skins/skin_price.h"
#include "skins/skin_selector.h"
#include "skins/skin_shop_buttons.h"
#include "skins/skin_shop_manager.h"

namespace scenes {
namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using namespace screen_parts;

constexpr Color kCard{0.93f, 0.95f, 1.0f, 1};
constexpr Color kCardText{0.10f, 0.14f, 0.30f, 1};
constexpr Color kGold{1.0f, 0.80f, 0.20f, 1};
constexpr Color kClose{0.95f, 0.36f, 0.38f, 1};
constexpr Color kBadge{0.92f, 0.16f, 0.22f, 1};
// Translucent, so the card's block or the screen behind shows through the pill.
constexpr Color kPricePill{0.05f, 0.06f, 0.14f, 0.55f};
// Reference units of one card of the grid.
constexpr float kCardWidth = 420;
constexpr float kCardHeight = 460;

// A control's image catches its taps; the screens' pictures let them through.
Image* AddTarget(GameObject* go, const std::shared_ptr<engine::ui::Sprite>& sprite, Color color) {
  // The sprite may be null, as for the backdrop and the list, which need an area that takes taps
  // but no picture.
  Image* image = AddImage(go, sprite, color);
  image->raycastTarget = true;
  return image;
}

// Every button of the shop clicks like the rest of the interface.
engine::ui::Button* AddButton(GameObject* go, Image* target) {
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = target;
  go->AddComponent<Stepdash::PlaySoundOnClick>();
  return button;
}

// The block gives under the finger and bounces back at each paid tap.
std::shared_ptr<engine::AnimatorController> BlockController() {
  // The one transition built here leads from Hit back to Normal; Normal and Pressed stay until
  // something outside the controller changes the state. The state and trigger names are thus what
  // other code relies on.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "LockedBlock";
  for (const char* trigger : {"Normal", "Highlighted", "Disabled", "Pressed"})
    controller->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
  controller->AddState("Normal", ScaleClip("BlockNormal", AnimationCurve::Constant(0, 1, 1), true));
  controller->AddState("Pressed",
                       ScaleClip("BlockPressed", AnimationCurve::EaseInOut(0, 1, 0.06f, 0.93f)));
  // Starts at 0.93, exactly where Pressed ends, so the block does not jump when the finger lifts;
  // it overshoots to 1.05 at 0.09 seconds and settles at 1 by 0.2.
  engine::AnimatorStateTransition& back =
      controller
          ->AddState("Hit",
                     ScaleClip("BlockHit", AnimationCurve{{0, 0.93f}, {0.09f, 1.05f}, {0.2f, 1}}))
          .AddTransition("Normal");
  // Without a condition, the exit time is what ends the state: 1 means the whole clip, so the
  // bounce plays out before Normal takes over.
  back.hasExitTime = true;
  back.exitTime = 1;
  controller->layers[0].defaultState = "Normal";
  return controller;
}

// A tap effect's look over its life: it swells and fades, and goes away
// once faded (its controller switches it off, which destroys it). Its sound
// flag is up from the first frame, so it sounds once as it pops.
std::shared_ptr<engine::AnimatorController> PopController(const char* name, float seconds,
                                                          float growTo) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  // The curves address components by type and property name. They take effect through the bindings
  // that EffectTemplate registers, so a renamed property has to change in both places.
  clip->SetCurve("", "ClickAnimationController", "scale",
                 AnimationCurve::EaseInOut(0, 0.6f, seconds, growTo));
  // For a pop of 0.45 seconds the picture is still at 0.9 opacity after 0.225 seconds and loses
  // the rest in the second half.
  clip->SetCurve("", "ClickAnimationController", "opacity",
                 AnimationCurve{{0, 1}, {seconds * 0.5f, 0.9f}, {seconds, 0}});
  clip->SetCurve("", "AnimationEvent_PlaySound", "playSound", AnimationCurve{{0, 1}, {seconds, 1}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = name;
  controller->AddState("Pop", clip);
  return controller;
}

engine::Template EffectTemplate(const char* name, std::shared_ptr<engine::ui::Sprite> sprite,
                                Vector2 size, float seconds, float growTo,
                                const std::string& soundName) {
  // Made once here and shared by every copy of the effect; the lambda below captures the pointer,
  // not the parts to build another.
  auto controller = PopController(name, seconds, growTo);
  return engine::Template{name, [=](GameObject& root) {
                            AddRect(&root, {0.5f, 0.5f}, {0, 0}, size);
                            Image* image = AddImage(&root, sprite, Color::white());
                            Stepdash::RegisterClickAnimationBindings();
                            auto* click = root.AddComponent<Stepdash::ClickAnimationController>();
                            // The object to switch off is the effect's root, which also carries
                            // the component that destroys it on disable. Naming a child here would
                            // leave the root behind.
                            click->clickObject = &root;
                            click->clickImage = image;
                            Stepdash::RegisterAnimationEventPlaySoundBinding();
                            root.AddComponent<Stepdash::AnimationEvent_PlaySound>()->sound =
                                Stepdash::SoundProperty::ByName(soundName);
                            // Added after the two components its curves drive and after their
                            // bindings are registered, so everything the clip names is in place
                            // when it starts.
                            root.AddComponent<engine::Animator>(controller);
                            root.AddComponent<Stepdash::DestroyUnlockClickFxOnDisable>();
                          }};
}

// An activator whose group 1 shows `objects` and group 0 hides them.
Stepdash::Activator* AddShowActivator(GameObject* on, std::vector<GameObject*> shownInOne,
                                      std::vector<GameObject*> shownInZero = {}) {
  // The second list serves the reverse case: a card passes its Lock there and nothing in the
  // first, so index 0 shows the lock and index 1 hides it. The groups are sized before they are
  // filled by index.
  auto* activator = on->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(2);
  for (GameObject* go : shownInZero) activator->activationGroups[0].objects.emplace_back(go);
  for (GameObject* go : shownInOne) activator->activationGroups[1].objects.emplace_back(go);
  // It may have woken before it had groups: start them as index 0 says.
  activator->SetFirstActiveState(0);
  // A card's root gets two of these activators, so callers must keep the returned pointer; looking
  // the component up by type could not tell them apart.
  return activator;
}

// Serves both the shop's panel and the cover. The "0" is a stand-by text; the MoneyCounter holds
// the label and the wallet's name.
GameObject* AddCrownBalance(GameObject* parent, const Sprites& sprites, Vector2 anchor,
                            Vector2 position) {
  const Vector2 size(250, 100);
  GameObject* pill = Element("CrownBalance", parent, anchor, position, size);
  AddImage(pill, sprites.pill, kPricePill);
  GameObject* icon = Element("Crown", pill, {0, 0.5f}, {58, 2}, {80, 80});
  AddImage(icon, CrownSprite(128), Color::white());
  GameObject* amount = Element("Amount", pill, {1, 0.5f}, {-80, 0}, {130, 90});
  Text* text = AddLabel(amount, "0", 60, Color::white());
  auto* counter = pill->AddComponent<VodUduzi::MoneyCounter>();
  counter->moneyName = "Crown";
  counter->textComponent = text;
  return pill;
}

// One card of the shop: the skin's figure and name; while locked, a
// coloured block over it with a padlock and the crowns still to pay.
engine::Template SkinCardTemplate(int skinLayer) {
  // The bounce controller and the price pictures are made once for all cards, while the lambda
  // below builds the objects anew for each card.
  auto block = BlockController();
  // The price shows the picture of the skin's wallet; one set for every card.
  const std::vector<Stepdash::LockedBlock::MoneyIcon> moneyIcons{
      {"Crown", CrownSprite(128)}, {"Coin", CoinSprite(128)}, {"Gem", GemSprite(128)}};
  return engine::Template{
      "SkinCard", [=](GameObject& root) {
        const Sprites sprites;
        root.AddComponent<RectTransform>()->sizeDelta = {kCardWidth, kCardHeight};
        auto* preset = root.AddComponent<VorAvod::SkinSelector>();
        // Makes room up to and including the layer's own slot: layer 2 needs three entries, 0 to
        // 2. The spawner is given the same number as its skinIndex, so the two must agree.
        preset->skins.resize(static_cast<size_t>(skinLayer) + 1);

        // The worn skin's gold rim, behind the card.
        GameObject* ring =
            Element("Selected", &root, {0.5f, 0.5f}, {0, 0}, {kCardWidth + 24, kCardHeight + 24});
        // The ring is 24 units larger than the card each way, which leaves a gold border of 12 on
        // every side.
        AddImage(ring, sprites.panel, kGold);
        Image* card =
            AddTarget(Element("Card", &root, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}),
                      sprites.panel, kCard);
        auto* select = root.AddComponent<Stepdash::SelectShopSkinButton>();
        select->skinSelector = preset;
        // The button sits on the card's root while its picture is the Card child, so a tap on the
        // picture has to climb one level to reach it.
        select->button = AddButton(&root, card);
        select->shopName = kSkinShopName;

        GameObject* icon = Element("Icon", &root, {0.5f, 0.5f}, {0, 40}, {300, 300});
        auto* instantiator = icon->AddComponent<Stepdash::CharacterModelIconInstantiator>();
        // The figure follows this card's own selector, not the skin the player wears; that is what
        // makes each card show a different one.
        instantiator->skinUser = preset;
        auto* iconSkin = icon->AddComponent<Stepdash::SkinItemApplicator_CharacterModelIcon>();
        iconSkin->skinItemName = "Model";
        iconSkin->skinUser = preset;
        iconSkin->modelIconInstantiator = instantiator;
        GameObject* name = Element("Name", &root, {0.5f, 0}, {0, 62}, {400, 80});
        // Left empty here: BuildShopScreen finds this child by the name "Name" and writes the
        // skin's id into it once the cards are spawned.
        AddLabel(name, "", 56, kCardText);

        GameObject* check = Element("Check", &root, {1, 1}, {-46, -46}, {84, 84});
        AddImage(check, sprites.circle, Color(0.30f, 0.82f, 0.47f, 1));
        AddImage(Element("Mark", check, {0.5f, 0.5f}, {0, 0}, {60, 60}), CheckSprite(96),
                 Color::white());
        auto* worn = root.AddComponent<Stepdash::ActiveOnSelectedSkin>();
        worn->skinSelector = preset;
        // Index 1 lights the ring and the check together, so the two marks of the worn skin cannot
        // disagree.
        worn->activator = AddShowActivator(&root, {ring, check});
        // The worn skin's figure turns; the others stand.
        instantiator->animationActivator = worn->activator;

        GameObject* lock = Element("Lock", &root, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
        GameObject* blockObject =
            Element("Block", lock, {0.5f, 0.5f}, {0, 0}, {kCardWidth - 16, kCardHeight - 16});
        // This picture takes taps as well and is built after the card, so while the lock is up a
        // tap meets the block first and pays instead of selecting.
        Image* blockImage = AddTarget(blockObject, sprites.panel, Color::white());
        auto* locked = blockObject->AddComponent<Stepdash::LockedBlock>();
        locked->colorImage = blockImage;
        locked->skinSelector = preset;
        // The bounce scales the block and what hangs on it, the padlock and the price, but not the
        // Lock object above it, which the activator switches.
        blockObject->AddComponent<engine::Animator>(block);
        blockObject->AddComponent<Stepdash::LockedButton>();
        GameObject* padlock = Element("Padlock", blockObject, {0.5f, 0.5f}, {0, 70}, {170, 170});
        AddImage(padlock, PadlockSprite(160), Color(1, 1, 1, 0.92f));
        GameObject* price = Element("Price", blockObject, {0.5f, 0}, {0, 95}, {280, 100});
        AddImage(price, sprites.pill, kPricePill);
        // The child is called "Crown" but can show any wallet's picture: it starts with the list's
        // first entry, and LockedBlock holds the whole list to choose from. The names in the list
        // must match the wallets set up in AddShopToRaceScene.
        locked->moneyIconImage = AddImage(Element("Crown", price, {0, 0.5f}, {62, 2}, {80, 80}),
                                          moneyIcons.front().sprite, Color::white());
        locked->moneyIcons = moneyIcons;
        locked->valueTextComponent = AddLabel(
            Element("Value", price, {1, 0.5f}, {-85, 0}, {140, 90}), "0", 64, Color::white());

        auto* lockActivator = root.AddComponent<Stepdash::LockActivator>();
        lockActivator->lockedBlock = locked;
        lockActivator->skinSelector = preset;
        // The lock goes in group 0, and activators start at index 0, so a new card is covered
        // until the LockActivator turns it to 1.
        lockActivator->activator = AddShowActivator(&root, {}, {lock});
        // Block and activator point at each other, so this half of the link has to wait until both
        // exist.
        locked->lockActivator = lockActivator;
        // Lets code that holds just the card's root reach the block two levels below.
        root.AddComponent<Stepdash::LockedBlock_Reference>()->lockedBlock = locked;
      }};
}

// The screen itself: a shade over the course (it takes stray taps, so none
// starts the race), the panel with the title, the crowns, the close button
// and the scrolling grid of cards.
Stepdash::SkinSelectorsSpawner* BuildShopScreen(GameObject* screen, const Sprites& sprites,
                                                VorAvod::SkinList& characters, int skinLayer,
                                                Stepdash::SkinShopManager* shop) {
  // The screen must already carry a CanvasGroup. With both flags on, the controls inside it can
  // receive taps.
  auto* group = screen->GetComponent<engine::ui::CanvasGroup>();
  group->blocksRaycasts = true;
  group->interactable = true;
  GameObject* shade = GameObject::Create("Backdrop", screen->transform());
  shade->AddComponent<RectTransform>()->SetStretch();
  AddTarget(shade, nullptr, Color(0.02f, 0.03f, 0.08f, 0.6f));
  shade->AddComponent<engine::ui::EventTrigger>();

  const Vector2 panelSize(1000, 1640);
  // Added before the panel with the same place and size, so that it is drawn beneath it.
  AddShadow("PanelShadow", screen, sprites.panel, {0.5f, 0.5f}, {0, -10}, panelSize);
  GameObject* panel = Element("Panel", screen, {0.5f, 0.5f}, {0, -10}, panelSize);
  ThemedPanel(AddImage(panel, sprites.panel, ScreensLook::panel));
  AddLocalisedLabel(Element("Title", panel, {0.5f, 1}, {0, -100}, {480, 120}), "shop.title", 88,
                    ScreensLook::title);
  AddCrownBalance(panel, sprites, {0, 1}, {170, -100});
  GameObject* close = Element("CloseButton", panel, {1, 1}, {-100, -100}, {120, 120});
  AddButton(close, AddTarget(close, sprites.circle, kClose));
  AddLabel(Element("Label", close, {0.5f, 0.5f}, {0, 3}, {120, 120}), "X", 64, Color::white());
  close->AddComponent<GameFramework::CloseShopButton>()->shopName = kSkinShopName;

  const Vector2 listSize(920, 1440);
  // The list stands 30 above the panel's bottom edge: its centre is at 30 + 720 = 750 and its top
  // at 1470 of 1640. The 170 left above hold the title, the balance and the close button.
  GameObject* list = Element("List", panel, {0.5f, 0}, {0, 30 + listSize.y / 2}, listSize);
  // Invisible, yet it takes touches, so a drag that begins in a gap between two cards still
  // scrolls the list.
  AddTarget(list, nullptr, Color(0, 0, 0, 0));
  list->AddComponent<engine::ui::RectMask2D>();
  GameObject* content = GameObject::Create("Content", list->transform());
  auto* contentRect = content->AddComponent<RectTransform>();
  // Stretched along the list's top edge with the pivot at the top, the content keeps the list's
  // width and grows downwards as rows are added.
  contentRect->anchorMin = {0, 1};
  contentRect->anchorMax = {1, 1};
  contentRect->pivot = {0.5f, 1};
  contentRect->sizeDelta = {0, listSize.y};
  auto* grid = content->AddComponent<engine::ui::LayoutGroup>();
  grid->axis = engine::ui::LayoutGroup::Axis::Grid;
  // Two cards and the spacing take 2 * 420 + 36 = 876 of the list's 920. Three rows need 24 + 3 *
  // 460 + 2 * 40 + 24 = 1508, more than the 1440 visible, and fitContent makes the content that
  // tall so it can scroll.
  grid->cellSize = {kCardWidth, kCardHeight};
  grid->spacing = {36, 40};
  grid->columnCount = 2;
  grid->padding.top = 24;
  grid->padding.bottom = 24;
  grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
  grid->fitContent = true;
  auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
  scroll->content = contentRect;

  auto* spawner = content->AddComponent<Stepdash::SkinSelectorsSpawner>();
  // Held as a pointer, so the list of characters has to outlive the spawner.
  spawner->skinList = &characters;
  spawner->skinSelectorRoot = content->transform();
  spawner->skinSelectorPrefab = SkinCardTemplate(skinLayer);
  spawner->skinIndex = skinLayer;
  // Runs once its fields above are set, and during the build rather than when the shop opens: the
  // loop below needs the cards, and so does the cover's badge.
  spawner->Spawn();
  // Each card carries its skin's name (and answers to it in named taps).
  for (const auto& entry : spawner->SkinSelectors()) {
    VorAvod::SkinSelector* preset = entry.Get();
    // An entry whose selector is gone is skipped, and a card without a "Name" child still gets its
    // object renamed.
    if (!preset) continue;
    const std::string id = Stepdash::SkinPrice::NameIDOf(*preset);
    preset->gameObject()->SetName(id);
    if (engine::Transform* name = preset->transform()->Find("Name"))
      name->gameObject()->GetComponent<Text>()->text = id;
  }
  auto* toSelected = list->AddComponent<Stepdash::InitializeScrollViewToSeeSelectedSkinButton>();
  toSelected->scrollRect = scroll;
  toSelected->skinSelectorsSpanwer = spawner;

  // Built last and outside the list, so effects are drawn over the cards and escape the list's
  // mask: a block's burst swells to 420 * 1.6 = 672 across and would be cut at the edges. The
  // effects' pictures let taps through to the block.
  GameObject* effects = Element("Effects", panel, {0.5f, 0.5f}, {0, 0}, panelSize);
  shop->clickFxRoot = effects->transform();
  // A skin bought or chosen rebuilds the racer wearing it.
  screen->AddComponent<Stepdash::RestartOnSkinChange>();
  return spawner;
}

// The cover's way in: a round button at the lower left with the worn
// figure's silhouette, its badge lit while some skin can be paid in full.
void BuildCoverButton(GameObject* cover, const Sprites& sprites,
                      Stepdash::SkinSelectorsSpawner* spawner) {
  // The cover's controls take their own taps (the rest still starts the race).
  auto* coverGroup = cover->GetComponent<engine::ui::CanvasGroup>();
  coverGroup->blocksRaycasts = true;
  coverGroup->interactable = true;
  const Vector2 anchor(0, 0);
  const Vector2 position(170, 640);
  const Vector2 size(210, 210);
  AddShadow("ShopButtonShadow", cover, sprites.circle, anchor, position, size);
  GameObject* button = Element("ShopButton", cover, anchor, position, size);
  AddButton(button, AddTarget(button, sprites.circle, ScreensLook::coverPrompt));
  // Both colours are the same, which flattens the figure into a silhouette.
  AddImage(Element("Figure", button, {0.5f, 0.5f}, {0, 14}, {150, 150}),
           FigureIconSprite(ScreensLook::promptText, ScreensLook::promptText, FigureAccessory::None,
                            128),
           Color::white());
  // On a navy pill, so it reads over every theme's sky.
  GameObject* pill = Element("LabelPill", button, {0.5f, 0}, {0, -30}, {190, 74});
  ThemedPanel(AddImage(pill, sprites.smallPill, ScreensLook::panel));
  AddLocalisedLabel(Element("Label", pill, {0.5f, 0.5f}, {0, 0}, {190, 74}), "shop.button", 50,
                    ScreensLook::title);
  button->AddComponent<GameFramework::OpenShopButton>()->shopName = kSkinShopName;

  // Its centre lies 79 units right of and above the button's, about 112 away where the circle's
  // radius is 105, so the badge straddles the rim.
  GameObject* badge = Element("Badge", button, {1, 1}, {-26, -26}, {76, 76});
  AddImage(badge, sprites.circle, kBadge);
  AddLabel(Element("Mark", badge, {0.5f, 0.5f}, {0, 2}, {76, 76}), "!", 54, Color::white());
  auto* notification = button->AddComponent<Stepdash::ActivateCharacterSkinAvailableNotification>();
  notification->skinSelectorsSpawner = spawner;
  // The activator sits on the button, not on the badge it switches off. It starts at index 0, so
  // the badge is dark until the notification finds something to buy.
  notification->activator = AddShowActivator(button, {badge});

  AddCrownBalance(cover, sprites, {1, 1}, {-170, -110});
}

}  // namespace

// The parts must not be null: they are read when an icon is made, not here, and the lambda's copy
// of the pointer keeps them alive until then. All icons of one template share one controller.
engine::Template FigureIconTemplate(const std::string& nameID, FigureAccessory accessory,
                                    std::shared_ptr<const FigureIconParts> parts) {
  // Turning round while worn: the picture narrows to its edge and widens
  // again, seen from the back half the time; standing still otherwise.
  auto spin = std::make_shared<engine::AnimationClip>("IconSpin", true);
  // One round lasts 2.8 seconds: 1.8 at full width, half a second narrowing to 0.08 and half a
  // second widening again. The low point stays above 0, so a sliver of the picture remains.
  spin->SetCurve("", "Transform", "localScale.x",
                 AnimationCurve{{0, 1}, {1.8f, 1}, {2.3f, 0.08f}, {2.8f, 1}});
  auto still = std::make_shared<engine::AnimationClip>("IconStill", true);
  // Writes the full width all the time, so a figure stopped in mid-turn, say at 0.08, comes back
  // to 1.
  still->SetCurve("", "Transform", "localScale.x", AnimationCurve::Constant(0, 1, 1));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "IconSpin";
  controller->AddParameter("active", engine::AnimatorControllerParameterType::Trigger);
  controller->AddParameter("deactive", engine::AnimatorControllerParameterType::Trigger);
  // The transition names its target, so it may point at "Still" before that state is added just
  // below.
  controller->AddState("Spin", spin)
      .AddTransition("Still")
      .AddCondition(engine::AnimatorConditionMode::If, "deactive");
  engine::AnimatorState& standing = controller->AddState("Still", still);
  standing.AddTransition("Spin").AddCondition(engine::AnimatorConditionMode::If, "active");
  // Back to standing is the end of the icon's "hide": its controller hears of it.
  standing.AddBehaviour<Stepdash::ActivationController_Animator_DeactivateAnimationEnd>();
  controller->layers[0].defaultState = "Still";
  SpecificUILayer();
  return engine::Template{
      "Icon_" + nameID, [=](GameObject& root) {
        root.AddComponent<RectTransform>()->SetStretch();
        auto* icon = root.AddComponent<Stepdash::CharacterModelIcon>();
        icon->modelToSetup = &root;
        icon->animatorController = controller;
        // Back to front, each part a picture over the whole icon.
        const auto part = [&root](const char* name,
                                  const std::shared_ptr<engine::ui::Sprite>& sprite) {
          GameObject* object = GameObject::Create(name, root.transform());
          object->AddComponent<RectTransform>()->SetStretch();
          return AddImage(object, sprite, Color::white());
        };
        // The order of creation is the order of drawing: ears and crest come first and lie behind
        // the body, while the cap comes after the face and covers it. Without an accessory none of
        // the three is made.
        if (accessory == FigureAccessory::Ears)
          icon->mainColorRenderers.emplace_back(part("Ears", parts->ears));
        if (accessory == FigureAccessory::Crest)
          icon->secondaryColorRenderers.emplace_back(part("Crest", parts->crest));
        // The legs are named by the icon's own BoneName, so the names stay in step with what that
        // class uses for the bones.
        icon->secondaryColorRenderers.emplace_back(
            part(Stepdash::CharacterModelIcon::BoneName(Stepdash::HumanBodyBones::LeftUpperLeg),
                 parts->leftUpperLeg));
        icon->secondaryColorRenderers.emplace_back(
            part(Stepdash::CharacterModelIcon::BoneName(Stepdash::HumanBodyBones::RightUpperLeg),
                 parts->rightUpperLeg));
        icon->secondaryColorRenderers.emplace_back(part("Arms", parts->arms));
        icon->mainColorRenderers.emplace_back(part("Body", parts->body));
        // The face joins neither colour list, so it keeps the colours it was drawn with.
        part("Face", parts->face);
        if (accessory == FigureAccessory::Cap)
          icon->secondaryColorRenderers.emplace_back(part("Cap", parts->cap));
        // Last, because the parts and both colour lists have to be complete before the icon sets
        // itself up.
        icon->AutoSetup();
      }};
}

// Call this after the screens are on the canvas, since the cover is looked up there by name.
void AddShopToRaceScene(GameObject& canvas, VorAvod::SkinList& characters, int skinLayer) {
  const Sprites sprites;
  // The shop's managers live outside its screen, so the cover's badge reads
  // the prices before the shop was ever opened.
  GameObject* managers = GameObject::Create("SkinShop");
  managers->AddComponent<GameFramework::ShopManager>();
  auto* shop = managers->AddComponent<Stepdash::SkinShopManager>();
  Stepdash::SkinShopManager::UnlockClickInfos crowns;
  crowns.moneyName = "Crown";
  // One crown a tap: a price of 7 crowns takes 7 taps, where 30 coins at 5 a tap take 6.
  crowns.clickValue = 1;
  crowns.clickFxPrefab_hit = EffectTemplate("CrownPop", CrownSprite(96), {110, 110}, 0.45f, 1.5f,
                                            Stepdash::GameSoundSet::kShopTap);
  crowns.clickFxPrefab_kill =
      EffectTemplate("BlockBurst", engine::ui::SpriteShapes::Circle(256, 18), {420, 420}, 0.5f,
                     1.6f, Stepdash::GameSoundSet::kBlockBreak);
  // The list takes a copy, so crowns stays usable and lends its burst to the other wallets in the
  // loop below.
  shop->unlockClickInfosList.push_back(crowns);
  // A skin may be priced in the other wallets too: each pops its own coin
  // or gem as a tap pays, five a tap, and breaks its block the same way.
  for (const auto& [wallet, sprite] :
       {std::pair{"Coin", CoinSprite(96)}, std::pair{"Gem", GemSprite(96)}}) {
    Stepdash::SkinShopManager::UnlockClickInfos infos;
    infos.moneyName = wallet;
    infos.clickValue = 5;
    const std::string pop = std::string(wallet) + "Pop";
    infos.clickFxPrefab_hit = EffectTemplate(pop.c_str(), sprite, {110, 110}, 0.45f, 1.5f,
                                             Stepdash::GameSoundSet::kShopTap);
    infos.clickFxPrefab_kill = crowns.clickFxPrefab_kill;
    shop->unlockClickInfosList.push_back(infos);
  }
  // Like the managers above, it is in place before any card is spawned.
  managers->AddComponent<Stepdash::BlockColorManager>();

  GameObject* screen = nullptr;
  // The show animation grows the child named "Panel", so BuildShopScreen has to keep that name.
  // MakeScreen also hands back the screen object, which is filled further down.
  auto* controller = MakeScreen("Shop", &canvas, ScreenAnimatorController(), &screen);
  auto* opener = managers->AddComponent<GameFramework::ShopOpenController>();
  // The opener, the open and close buttons and the cards' select buttons all carry this same name;
  // it is what ties them to one shop.
  opener->shopName = kSkinShopName;
  auto* activator = managers->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(2);
  // Group 1 holds the screen's controller rather than its object, so the change plays the show and
  // hide animations; group 0 stays empty and means closed.
  activator->activationGroups[1].activationControllers.emplace_back(controller);
  opener->shopScreenActivator = activator;

  Stepdash::SkinSelectorsSpawner* spawner =
      BuildShopScreen(screen, sprites, characters, skinLayer, shop);
  // Without a cover on the canvas the shop is still built, just without its button, its badge and
  // the cover's crown balance.
  if (engine::Transform* cover = canvas.transform()->Find(kScreenNames[0]))
    BuildCoverButton(cover->gameObject(), sprites, spawner);
}

}  // namespace scenes
