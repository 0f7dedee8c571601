/*
 * Builds the race's interface in code: one canvas holding four phase screens, plus a continue
 * screen laid over them. AddScreensToRaceScene makes the empty screen roots first, fills each one,
 * then puts their controllers into an Activator whose groups follow the game state. Screens share
 * one animator controller, which fades the root and scales a named child, so object names serve as
 * animation paths and must match them. Siblings made later are drawn on top, which makes the order
 * of creation part of the layout. The skip offer and the continue screen each have a switch object
 * of their own on the canvas.
 */
#include "scenes/screens_setup.h"

#include <memory>
#include <string>
#include <vector>

#include "course/gem_manager.h"
#include "economy/money_counter.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/platform/runtime_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game_flow/activator_controller_continue.h"
#include "game_flow/activator_controller_game_state.h"
#include "game_flow/continue_button.h"
#include "game_flow/countdown_counter.h"
#include "game_flow/level_completed_text.h"
#include "game_flow/level_indicator.h"
#include "packages/localisation/localised_ui_text.h"
#include "presentation/activation_controller_animator.h"
#include "presentation/activation_controller_animator_deactivate_animation_end.h"
#include "presentation/activator.h"
#include "presentation/safe_area_fitter.h"
#include "racers/steer_hint.h"
#include "scenes/cover_controls_setup.h"
#include "scenes/drawn_sprites.h"
#include "scenes/feedback_setup.h"
#include "scenes/screen_parts.h"
#include "scenes/standings_setup.h"
#include "service_adapters/skip_button.h"
#include "skins/skin_item_applicators.h"

namespace scenes {
namespace screen_parts {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using Look = ScreensLook;

// Every graphic lets taps through: the whole screen is the game's tap surface.
Image* AddImage(GameObject* go, const std::shared_ptr<engine::ui::Sprite>& sprite, Color color) {
  // The last argument turns the raycast target off. AddPillButton sets it back on for its own
  // image after calling this.
  return engine::ui::AddImage(go, sprite, color, false);
}

Text* AddLabel(GameObject* go, const std::string& text, int fontSize, Color color,
               engine::ui::FontStyle style) {
  // Only the font style departs from the defaults here. Callers change anything else on the
  // returned text, as the skip offer does with wrapping and line spacing.
  return engine::ui::AddLabel(go, text, fontSize, color, {.fontStyle = style});
}

Text* Localise(Text* label, const std::string& stringId) {
  // A null label or an empty id returns before a component is added, so the caller's fixed text
  // stays and nothing follows the language.
  if (!label || stringId.empty()) return label;
  auto* localised = label->gameObject()->AddComponent<packages::localisation::LocalisedUIText>();
  localised->localisedText.localisationID = stringId;
  localised->text = engine::Ref<Text>(label);
  // The id and the target text are both set by now, so the label gets its words while the scene is
  // being built and does not wait for a change of language.
  localised->Refresh();
  return label;
}

Text* AddLocalisedLabel(GameObject* go, const std::string& stringId, int fontSize, Color color,
                        engine::ui::FontStyle style) {
  // The label starts empty because Localise fills it straight away. An empty id would therefore
  // leave it blank.
  return Localise(AddLabel(go, "", fontSize, color, style), stringId);
}

// A soft shadow under a panel: the same shape, darker, a little lower.
void AddShadow(const char* name, GameObject* parent,
               const std::shared_ptr<engine::ui::Sprite>& sprite, Vector2 anchor, Vector2 position,
               Vector2 size) {
  // The shadow is 8 larger in each direction and its centre is 12 lower. Its top edge thus lies 8
  // below the panel's top, its bottom edge shows 16 below the panel, and it sticks out 4 at each
  // side.
  GameObject* shadow =
      Element(name, parent, anchor, position + Vector2(0, -12), size + Vector2(8, 8));
  AddImage(shadow, sprite, Color(0, 0, 0, 0.22f));
}

std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, const AnimationCurve& curve,
                                                 bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>(name, loop);
  // The empty path means the object that carries the animator. Both axes take the same curve so
  // the shape keeps its proportions, and z is left alone.
  clip->SetCurve("", "Transform", "localScale.x", curve);
  clip->SetCurve("", "Transform", "localScale.y", curve);
  return clip;
}

// The loop lasts 1.2 seconds: scale 1 at the start, 1.06 at 0.6, and 1 again at the end. First and
// last keys are equal, so the repeat has no visible jump. The one controller is shared by the
// prompts and the continue button.
std::shared_ptr<engine::AnimatorController> PulseController() {
  auto clip = ScaleClip("Pulse", AnimationCurve{{0, 1}, {0.6f, 1.06f}, {1.2f, 1}}, true);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "PromptPulse";
  controller->AddState("Pulse", clip);
  return controller;
}

// The call to action at the foot of a screen, breathing gently.
GameObject* AddPrompt(GameObject* screen, const Sprites& sprites, const char* stringId, Color color,
                      const std::shared_ptr<engine::AnimatorController>& pulse) {
  const Vector2 anchor(0.5f, 0);
  const Vector2 position(0, Look::promptCentreY);
  const Vector2 size(Look::promptWidth, Look::promptHeight);
  // The shadow is made before the prompt, as its sibling, so it is drawn beneath it.
  AddShadow("PromptShadow", screen, sprites.pill, anchor, position, size);
  GameObject* prompt = Element("Prompt", screen, anchor, position, size);
  AddImage(prompt, sprites.pill, color);
  // Clear of the pill's round ends.
  GameObject* label = Element("Label", prompt, {0.5f, 0.5f}, {0, 0}, size - Vector2(70, 0));
  AddLocalisedLabel(label, stringId, 68, Look::promptText);
  // The animator sits on the prompt itself, so the pill and its label swell together while the
  // shadow, which is not a child of it, keeps its size.
  prompt->AddComponent<engine::Animator>(pulse);
  return prompt;
}

// The level theme recolours the panels (its first theme keeps this look).
void ThemedPanel(Image* image) {
  auto* applicator = image->gameObject()->AddComponent<VorAvod::SkinItemApplicator_ImageColor>();
  applicator->skinItemName = "UIPanelColor";
  applicator->image = image;
}

void AddDim(GameObject* screen, Color shade) {
  // Both callers add the shade before the panel and its shadow, so it covers the course but lies
  // behind everything else on its screen.
  GameObject* dim = GameObject::Create("Dim", screen->transform());
  dim->AddComponent<RectTransform>()->SetStretch();
  AddImage(dim, nullptr, shade);
}

// The gems picked up this play, top right: the gem itself beside its
// count on a pill like the level's, so the white digits read on any sky.
void DressGemCounter(VodUduzi::MoneyCounter& counter, const Sprites& sprites) {
  // The counter arrives already built, and this only restyles it. Its two children are looked up
  // by name, and one that is not there is skipped. A child that is found must carry the rect and
  // the image or text used below.
  GameObject* root = counter.gameObject();
  auto* rect = root->GetComponent<RectTransform>();
  rect->sizeDelta = Look::gemPillSize;
  // The same inset is taken leftwards and downwards, hence both signs, which suits a rect anchored
  // to the top right corner.
  rect->SetAnchoredPosition({-Look::gemPillInset, -Look::gemPillInset});
  ThemedPanel(AddImage(root, sprites.smallPill, Look::panel));
  const float height = Look::gemPillSize.y;
  if (engine::Transform* icon = root->transform()->Find("Icon")) {
    icon->GetComponent<RectTransform>()->sizeDelta = {height - 10, height - 10};
    icon->GetComponent<RectTransform>()->SetAnchoredPosition({8, 0});
    Image* image = icon->GetComponent<Image>();
    image->sprite = GemSprite(96);
    image->color = Color::white();
  }
  // The count fills what the gem leaves, clear of the pill's round end.
  if (engine::Transform* amount = root->transform()->Find("Amount")) {
    auto* amountRect = amount->GetComponent<RectTransform>();
    // The negative width is taken off the pill's own, which relies on stretched anchors. For a
    // pill 100 high the label is 108 + 40 = 148 narrower and its centre moves (108 - 40) / 2 = 34
    // to the right. That leaves 108 free on the left for the gem and 40 on the right for the round
    // end.
    amountRect->sizeDelta = {-(height + 8 + height * 0.4f), 0};
    amountRect->SetAnchoredPosition({(height + 8 - height * 0.4f) * 0.5f, 0});
    Text* text = amount->GetComponent<Text>();
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->fontSize = 58;
  }
}

GameFramework::SimpleGame::LevelIndicator* AddLevelIndicator(GameObject* go, int fontSize,
                                                             Color color) {
  // The label and the indicator live on one object, and the indicator is handed the label to write
  // to. The cover, the play pill and the game-over panel each get their own at a different size.
  auto* indicator = go->AddComponent<GameFramework::SimpleGame::LevelIndicator>();
  indicator->textComponent = AddLabel(go, "Level 01", fontSize, color);
  return indicator;
}

// A full-screen screen root: its group fades it, its animator plays the
// show and hide, its controller switches it on and off around them.
Stepdash::ActivationController_Animator* MakeScreen(
    const char* name, GameObject* canvas,
    const std::shared_ptr<engine::AnimatorController>& animation, GameObject** root) {
  GameObject* screen = GameObject::Create(name, canvas->transform());
  screen->AddComponent<RectTransform>()->SetStretch();
  auto* group = screen->AddComponent<engine::ui::CanvasGroup>();
  // With the group off, presses pass through the screen to the game's button beneath. Screens with
  // buttons of their own, play and continue, turn both flags on again after this call.
  group->blocksRaycasts = false;
  group->interactable = false;
  auto* animator = screen->AddComponent<engine::Animator>(animation);
  auto* controller = screen->AddComponent<Stepdash::ActivationController_Animator>();
  controller->animator = animator;
  // Each screen starts out inactive. The activator that later receives this controller is what
  // brings it on.
  controller->active = false;
  *root = screen;
  return controller;
}

// Small print under the prompt on the desktop, where a keyboard or a game
// controller may be all the player has at hand.
void AddKeysHint(GameObject* screen) {
  // Phones and tablets leave early, so the hint's objects are never created there.
  const engine::RuntimePlatform platform = engine::CurrentPlatform();
  if (platform == engine::RuntimePlatform::Android ||
      platform == engine::RuntimePlatform::IPhonePlayer)
    return;
  const Color ink(1, 1, 1, 0.9f);
  const char* lines[] = {"cover.keys_run", "cover.keys_tap"};
  // Between the banner's strip (the bottom 150) and the prompt, so an ad never hides it.
  GameObject* hint = Element("KeysHint", screen, {0.5f, 0}, {0, 188}, {960, 68});
  // The hint box is 68 tall and centred at 188, so it runs from 154 to 222, just above the
  // banner's strip. Its two lines are 34 tall with centres 17 and 51 below the top, which fills
  // the box exactly.
  for (int i = 0; i < 2; ++i) {
    GameObject* line =
        Element(i == 0 ? "Run" : "Tap", hint, {0.5f, 1}, {0, -17 - 34.0f * i}, {960, 34});
    AddLocalisedLabel(line, lines[i], 28, ink, engine::ui::FontStyle::Normal);
  }
}

void BuildCover(GameObject* screen, const Sprites& sprites,
                const std::shared_ptr<engine::AnimatorController>& pulse) {
  const Vector2 anchor(0.5f, 1);
  // Offsets are measured from the anchor, here the top edge of the screen, so the distance down to
  // the panel's centre is negated.
  const Vector2 position(0, -Look::coverPanelCentreY);
  const Vector2 size(Look::coverPanelWidth, Look::coverPanelHeight);
  AddShadow("PanelShadow", screen, sprites.panel, anchor, position, size);
  GameObject* panel = Element("Panel", screen, anchor, position, size);
  ThemedPanel(AddImage(panel, sprites.panel, Look::panel));
  GameObject* level = Element("Level", panel, {0.5f, 0.5f}, {0, 0}, size);
  AddLevelIndicator(level, 120, Look::title);
  AddPrompt(screen, sprites, "cover.tap_to_play", Look::coverPrompt, pulse);
  AddKeysHint(screen);
}

// Declared ahead because the skip offer calls it before its definition further down.
GameObject* AddPillButton(GameObject* parent, const Sprites& sprites, const char* name,
                          Vector2 anchor, Vector2 position, Vector2 size, Color color);

// The offer to skip the level for a video, under the gems, shown by its
// activator once a rewarded ad can be had.
GameObject* AddSkipButton(GameObject* screen, GameObject* canvas, const Sprites& sprites) {
  const Vector2 size(Look::skipButtonWidth, Look::skipButtonHeight);
  GameObject* root = Element("SkipOffer", screen, {1, 1}, Look::skipButtonCentre, size);
  // The show and hide clips animate the alpha of a CanvasGroup on the animator's own object, so
  // the offer needs one here to fade.
  root->AddComponent<engine::ui::CanvasGroup>();
  auto* show = root->AddComponent<Stepdash::ActivationController_Animator>();
  // The offer has no panel: its button grows in.
  show->animator = root->AddComponent<engine::Animator>(ScreenAnimatorController("SkipButton"));
  show->active = false;
  // The button's name must equal the path passed to ScreenAnimatorController above, since the
  // scale curves find their target by it. The shadow gets another name, so it fades with the group
  // but does not grow.
  GameObject* button =
      AddPillButton(root, sprites, "SkipButton", {0.5f, 0.5f}, {0, 0}, size, Look::skipButton);
  button->AddComponent<GameFramework::SimpleGame::SkipButton>();
  // The icon spans 16 to 88 from the button's left edge. The label is 130 narrower than the button
  // and shifted 46 right, so it starts at 65 + 46 = 111 and stops 19 short of the right edge,
  // clear of the icon.
  GameObject* icon = Element("AdIcon", button, {0, 0.5f}, {52, 0}, {72, 56});
  AddImage(icon, sprites.smallPill, Look::promptText);
  GameObject* play = Element("Play", icon, {0.5f, 0.5f}, {2, 0}, {40, 40});
  // Simple scales the whole drawing to the rect. The rounded shapes are sliced instead, to keep
  // their corners, which would distort a picture like this one.
  AddImage(play, PlaySprite(64), Look::skipButton)->type = Image::Type::Simple;
  // Right of the icon: a long translation shrinks rather than run over it.
  GameObject* label =
      Element("Label", button, {0.5f, 0.5f}, {46, 0}, Vector2(size.x - 130, size.y));
  // A long translation takes two lines before it takes a smaller size.
  Text* words = AddLocalisedLabel(label, "skip.button", 38, Look::promptText);
  words->horizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
  words->lineSpacing = 0.85f;

  // The offer is made while the cover is up and the play screen off: its
  // switch lives on the canvas, always on.
  GameObject* toggle = GameObject::Create("SkipSwitch", canvas->transform());
  toggle->AddComponent<RectTransform>();
  auto* activator = toggle->AddComponent<Stepdash::Activator>();
  // Group 0 stays empty, so choosing it shows nothing, and group 1 holds the offer.
  activator->activationGroups.resize(2);
  activator->activationGroups[1].activationControllers.push_back(show);
  toggle->AddComponent<GameFramework::SimpleGame::SkipButtonActivator>()->activator = activator;
  // The offer itself is returned, not its switch, because BuildPlay needs its rect to keep the
  // racers' labels away from it.
  return root;
}

// The first levels' lesson, low on the play screen: the hand sweeping over
// its track above the words.
void AddSteerHint(GameObject* screen, const Sprites& sprites) {
  // Two nested objects of the same size: the outer one carries the SteerHint component and the
  // inner one holds everything visible. The inner one can be switched off without taking the
  // component down with it.
  GameObject* driver = Element("SteerHint", screen, {0.5f, 0}, {0, Look::steerHintY}, {700, 360});
  GameObject* hint = Element("Hint", driver, {0.5f, 0.5f}, {0, 0}, {700, 360});
  GameObject* track =
      Element("Track", hint, {0.5f, 0.5f}, {0, 40}, {Look::steerHintSweep + 90, 26});
  AddImage(track, sprites.smallPill, Color(1, 1, 1, 0.55f));
  GameObject* words = Element("Words", hint, {0.5f, 0.5f}, {0, -120}, {700, 90});
  AddShadow("WordsShadow", hint, sprites.pill, {0.5f, 0.5f}, {0, -120}, {620, 96});
  AddImage(words, sprites.pill, Look::panel);
  GameObject* label = Element("Label", words, {0.5f, 0.5f}, {0, 0}, {700, 90});
  AddLocalisedLabel(label, "play.steer_hint", 50, Look::title);
  GameObject* hand = Element("Hand", hint, {0.5f, 0.5f}, {0, 70}, {170, 170});
  AddImage(hand, HandSprite(192), Color::white())->type = Image::Type::Simple;
  auto* steer = driver->AddComponent<Stepdash::SteerHint>();
  steer->hint = hint;
  steer->hand = hand->GetComponent<RectTransform>();
  // The track's length comes from the same constant plus 90, which is 45 more at each end, so the
  // two change together.
  steer->sweepWidth = Look::steerHintSweep;
}

void BuildPlay(GameObject* screen, GameObject* canvas, const Sprites& sprites) {
  // Whatever a notch or a rounded corner hides, the play screen keeps clear of.
  screen->AddComponent<Stepdash::SafeAreaFitter>()->rect = screen->GetComponent<RectTransform>();
  const Vector2 anchor(0.5f, 1);
  const Vector2 position(0, -Look::playPillCentreY);
  const Vector2 size(Look::playPillWidth, Look::playPillHeight);
  AddShadow("PanelShadow", screen, sprites.smallPill, anchor, position, size);
  GameObject* panel = Element("Panel", screen, anchor, position, size);
  ThemedPanel(AddImage(panel, sprites.smallPill, Look::panel));
  GameObject* level = Element("Level", panel, {0.5f, 0.5f}, {0, 0}, size);
  AddLevelIndicator(level, 60, Look::title);
  // The counter may come back null. It is then neither dressed nor added to the areas the labels
  // avoid, and the rest of the screen is built as usual.
  VodUduzi::MoneyCounter* gems =
      VodUduzi::AddMoneyCounter(screen->transform(), Stepdash::GemManager::moneyName);
  if (gems) DressGemCounter(*gems, sprites);
  // The labels over the racers keep off the pill, the progress bar, the
  // gems and the skip offer.
  std::vector<RectTransform*> keepClear{
      panel->GetComponent<RectTransform>(), AddProgressBarToPlayScreen(*screen),
      AddSkipButton(screen, canvas, sprites)->GetComponent<RectTransform>()};
  if (gems) keepClear.push_back(gems->GetComponent<RectTransform>());
  // This comes after the pill, the progress bar, the gems and the skip offer because it takes
  // their rects. The braced list above is evaluated left to right, so the progress bar is also
  // built before the skip offer.
  AddStandingsToRaceScene(*screen, keepClear);
  AddSteerHint(screen, sprites);
}

// The end screens share one layout: a shade over the course, a panel with a
// badge and two lines, and the prompt below.
GameObject* BuildEndPanel(GameObject* screen, const Sprites& sprites, Color accent, Color shade,
                          const char* badge, const std::shared_ptr<engine::ui::Sprite>& badgeMark) {
  // The shade, the shadow and the panel go in from back to front. The panel is returned so that
  // each end screen can add its own lines to it.
  AddDim(screen, shade);
  const Vector2 anchor(0.5f, 0.5f);
  const Vector2 position(0, Look::endPanelCentreY);
  const Vector2 size(Look::endPanelWidth, Look::endPanelHeight);
  AddShadow("PanelShadow", screen, sprites.panel, anchor, position, size);
  GameObject* panel = Element("Panel", screen, anchor, position, size);
  ThemedPanel(AddImage(panel, sprites.panel, Look::panel));
  // The badge is centred on the panel's top edge, so half of its 220 rises above the panel.
  // BuildLevelCompleted finds it again by this name.
  GameObject* badgeObject = Element("Badge", panel, {0.5f, 1}, {0, 0}, {220, 220});
  AddImage(badgeObject, sprites.circle, accent)->type = Image::Type::Simple;
  // A drawn mark wins over the text: game over passes "!" with no drawing, while level completed
  // passes a check mark and an empty string that is never used.
  if (badgeMark) {
    GameObject* mark = Element("Mark", badgeObject, {0.5f, 0.5f}, {0, 0}, {150, 150});
    AddImage(mark, badgeMark, Look::title)->type = Image::Type::Simple;
  } else {
    GameObject* mark = Element("Mark", badgeObject, {0.5f, 0.5f}, {0, 6}, {220, 220});
    AddLabel(mark, badge, 130, Look::title);
  }
  return panel;
}

void BuildGameOver(GameObject* screen, const Sprites& sprites,
                   const std::shared_ptr<engine::AnimatorController>& pulse) {
  GameObject* panel = BuildEndPanel(screen, sprites, Look::gameOverPrompt, Look::dim, "!", nullptr);
  // The title covers 80 above the panel's centre to 60 below it. The level line covers 95 to 185
  // below, which leaves a gap of 35 between them.
  GameObject* title = Element("Title", panel, {0.5f, 0.5f}, {0, 10}, {860, 140});
  AddLocalisedLabel(title, "game_over.title", 112, Look::title);
  GameObject* level = Element("Level", panel, {0.5f, 0.5f}, {0, -140}, {860, 90});
  AddLevelIndicator(level, 64, Color(0.75f, 0.80f, 0.95f, 1));
  AddPrompt(screen, sprites, "game_over.tap_to_retry", Look::gameOverPrompt, pulse);
}

void BuildLevelCompleted(GameObject* screen, const Sprites& sprites,
                         const std::shared_ptr<engine::AnimatorController>& pulse) {
  GameObject* panel = BuildEndPanel(screen, sprites, Look::completedPrompt, Look::completedDim, "",
                                    CheckSprite(256));
  GameObject* title = Element("Title", panel, {0.5f, 0.5f}, {0, 12}, {860, 110});
  // This label goes to LevelCompletedText and not through Localise, because its wording includes
  // the level number and is not one fixed string.
  auto* completed = title->AddComponent<GameFramework::SimpleGame::LevelCompletedText>();
  completed->text = AddLabel(title, "Level 01 Completed!", 70, Look::title);
  AddRewardsToRaceScene(*panel);
  // The result of Find is used without a check, which holds because BuildEndPanel has just made
  // the badge as a direct child of the panel. The name there and here must change together.
  AddBadgePop(*panel->transform()->Find("Badge")->gameObject());
  AddPrompt(screen, sprites, "level_completed.tap_to_continue", Look::completedPrompt, pulse);
}

// A pill that takes taps: the only graphics of the screens that catch the
// pointer, so the game's tap surface leaves their presses alone.
GameObject* AddPillButton(GameObject* parent, const Sprites& sprites, const char* name,
                          Vector2 anchor, Vector2 position, Vector2 size, Color color) {
  // The temporary string lasts until the end of this statement, so its characters stay valid for
  // the whole call. The suffix also keeps the shadow from being mistaken for the button when a
  // path is looked up by name.
  AddShadow((std::string(name) + "Shadow").c_str(), parent, sprites.pill, anchor, position, size);
  GameObject* button = Element(name, parent, anchor, position, size);
  AddImage(button, sprites.pill, color)->raycastTarget = true;
  button->AddComponent<engine::ui::Button>();
  return button;
}

// The second chance, over the game-over screen while its countdown runs:
// the seconds left in a ring, a big continue button marked with the video
// icon, and "No thanks" where the game-over prompt sits, so it covers it.
GameObject* BuildContinue(GameObject* canvas, const Sprites& sprites,
                          const std::shared_ptr<engine::AnimatorController>& animation,
                          const std::shared_ptr<engine::AnimatorController>& pulse) {
  GameObject* screen = nullptr;
  Stepdash::ActivationController_Animator* controller =
      MakeScreen(kContinueScreenName, canvas, animation, &screen);
  auto* group = screen->GetComponent<engine::ui::CanvasGroup>();
  // MakeScreen leaves both flags off, and the two buttons here need them on to receive presses.
  // The shade and the panels still let taps through, as their images are not raycast targets.
  group->blocksRaycasts = true;
  group->interactable = true;
  AddDim(screen, Look::continueDim);

  const Vector2 centre(0.5f, 0.5f);
  const Vector2 position(0, Look::continuePanelCentreY);
  const Vector2 size(Look::continuePanelWidth, Look::continuePanelHeight);
  AddShadow("PanelShadow", screen, sprites.panel, centre, position, size);
  // An opaque backing, so the game-over panel under it does not show through.
  GameObject* backing = Element("PanelBacking", screen, centre, position, size);
  AddImage(backing, sprites.panel, Look::continueBacking);
  GameObject* panel = Element("Panel", screen, centre, position, size);
  // The theme recolours only this upper layer. The backing keeps its own colour whatever the
  // level.
  ThemedPanel(AddImage(panel, sprites.panel, Look::panel));
  GameObject* title = Element("Title", panel, {0.5f, 1}, {0, -120}, {860, 120});
  AddLocalisedLabel(title, "continue.title", 96, Look::title);

  // A disc 250 wide lies over one 300 wide, so what remains visible of the lower disc is a ring 25
  // thick.
  GameObject* ring = Element("Countdown", panel, centre, {0, 40}, {300, 300});
  AddImage(ring, sprites.circle, Look::continueButton)->type = Image::Type::Simple;
  GameObject* inner = Element("Inner", ring, centre, {0, 0}, {250, 250});
  AddImage(inner, sprites.circle, Look::panel)->type = Image::Type::Simple;
  GameObject* seconds = Element("Seconds", ring, centre, {0, 4}, {250, 250});
  // The right side of an assignment is evaluated first, so the label is already on the object when
  // the counter component is added.
  seconds->AddComponent<GameFramework::SimpleGame::CountdownCounter>()->textComponent =
      AddLabel(seconds, "5", 150, Look::title);

  const Vector2 buttonSize(Look::promptWidth, Look::continueButtonHeight);
  GameObject* button =
      AddPillButton(panel, sprites, "ContinueButton", {0.5f, 0}, {0, Look::continueButtonCentreY},
                    buttonSize, Look::continueButton);
  button->AddComponent<GameFramework::SimpleGame::ContinueButton>();
  button->AddComponent<engine::Animator>(pulse);
  // The icon spans 54 to 166 from the button's left edge. The label is 220 narrower than the
  // button and shifted 60 right, so it begins at 110 + 60 = 170, just past the icon, and ends 50
  // before the right edge.
  GameObject* icon = Element("AdIcon", button, {0, 0.5f}, {110, 0}, {112, 84});
  AddImage(icon, sprites.smallPill, Look::promptText);
  GameObject* play = Element("Play", icon, centre, {3, 0}, {60, 60});
  AddImage(play, PlaySprite(96), Look::continueButton)->type = Image::Type::Simple;
  GameObject* label =
      Element("Label", button, centre, {60, 0}, Vector2(buttonSize.x - 220, buttonSize.y));
  AddLocalisedLabel(label, "continue.button", 72, Look::promptText);

  // It shares the prompt's centre but reaches 30 further at each side and 18 further above and
  // below. That also takes in the prompt's shadow, which shows 16 below its pill.
  GameObject* decline =
      AddPillButton(screen, sprites, "NoThanksButton", {0.5f, 0}, {0, Look::promptCentreY},
                    {Look::promptWidth + 60, Look::promptHeight + 36}, Look::declineButton);
  decline->AddComponent<GameFramework::SimpleGame::DeclineContinueButton>();
  GameObject* declineLabel = Element("Label", decline, centre, {0, 0}, {Look::promptWidth, 120});
  AddLocalisedLabel(declineLabel, "continue.decline", 60, Color(0.82f, 0.86f, 0.97f, 1),
                    engine::ui::FontStyle::Normal);

  // Group 0 shows nothing; group 1 is the countdown screen. The switch sits
  // beside the screen, since the screen itself goes off.
  GameObject* toggle = GameObject::Create("ContinueSwitch", canvas->transform());
  toggle->AddComponent<RectTransform>();
  auto* activator = toggle->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(2);
  activator->activationGroups[1].activationControllers.push_back(controller);
  toggle->AddComponent<GameFramework::SimpleGame::ActivatorController_Continue>()->activator =
      activator;
  return screen;
}

}  // namespace screen_parts

using namespace screen_parts;

// The states form a ring: Show runs into Shown, the "deactive" trigger leads to Hide, Hide runs
// into Hidden, and "active" leads back to Show. The path names the child that scales, while the
// fade applies to the object carrying the animator, which therefore needs a CanvasGroup.
std::shared_ptr<engine::AnimatorController> ScreenAnimatorController(const char* panelPath) {
  const float in = Look::showSeconds;
  const float out = Look::hideSeconds;

  auto show = std::make_shared<engine::AnimationClip>("ScreenShow");
  show->SetCurve("", "CanvasGroup", "alpha", AnimationCurve::EaseInOut(0, 0, in, 1));
  show->SetCurve(panelPath, "Transform", "localScale.x", AnimationCurve::EaseInOut(0, 0.9f, in, 1));
  show->SetCurve(panelPath, "Transform", "localScale.y", AnimationCurve::EaseInOut(0, 0.9f, in, 1));
  engine::AnimationEvent shown;
  // The event sits on the clip's last moment, so it fires once the screen is fully in. The
  // function is reached by its name as text, so renaming that function means changing this string
  // too.
  shown.time = in;
  shown.functionName = "NotifyRuntimeActivationEnd";
  show->AddEvent(shown);

  // A looping clip that holds full alpha and full size for as long as the screen stays up.
  auto rest = std::make_shared<engine::AnimationClip>("ScreenShown", true);
  rest->SetCurve("", "CanvasGroup", "alpha", AnimationCurve::Constant(0, 1, 1));
  rest->SetCurve(panelPath, "Transform", "localScale.x", AnimationCurve::Constant(0, 1, 1));
  rest->SetCurve(panelPath, "Transform", "localScale.y", AnimationCurve::Constant(0, 1, 1));

  auto hide = std::make_shared<engine::AnimationClip>("ScreenHide");
  hide->SetCurve("", "CanvasGroup", "alpha", AnimationCurve::EaseInOut(0, 1, out, 0));
  hide->SetCurve(panelPath, "Transform", "localScale.x",
                 AnimationCurve::EaseInOut(0, 1, out, 0.95f));
  hide->SetCurve(panelPath, "Transform", "localScale.y",
                 AnimationCurve::EaseInOut(0, 1, out, 0.95f));

  // Only the alpha is held at zero here. The scale needs no curve because nothing shows, and Show
  // starts it again from 0.9.
  auto hidden = std::make_shared<engine::AnimationClip>("ScreenHidden");
  hidden->SetCurve("", "CanvasGroup", "alpha", AnimationCurve::Constant(0, 1, 0));

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "Screen";
  controller->AddParameter("active", engine::AnimatorControllerParameterType::Trigger);
  controller->AddParameter("deactive", engine::AnimatorControllerParameterType::Trigger);
  {
    // The target is given by name, so it can be set before "Shown" is added below. An exit time of
    // 1 is the end of the clip, and with no condition the move happens by itself.
    engine::AnimatorStateTransition& t = controller->AddState("Show", show).AddTransition("Shown");
    t.hasExitTime = true;
    t.exitTime = 1;
  }
  controller->AddState("Shown", rest);
  {
    engine::AnimatorStateTransition& t = controller->AddState("Hide", hide).AddTransition("Hidden");
    t.hasExitTime = true;
    t.exitTime = 1;
  }
  // Hidden is reached only when Hide has played to its end, so this behaviour cannot act while the
  // screen is still fading.
  controller->AddState("Hidden", hidden)
      .AddBehaviour<Stepdash::ActivationController_Animator_DeactivateAnimationEnd>();
  engine::AnimatorControllerLayer& layer = controller->layers[0];
  // An animator starting afresh plays the entrance at once, without waiting for the "active"
  // trigger.
  layer.defaultState = "Show";
  engine::AnimatorStateTransition toHide;
  toHide.destinationState = "Hide";
  // Leaving from any state lets a hide cut short an entrance that is still playing. Barring a move
  // to itself means a repeated trigger does not start the fade again from full alpha.
  toHide.canTransitionToSelf = false;
  toHide.AddCondition(engine::AnimatorConditionMode::If, "deactive");
  layer.anyStateTransitions.push_back(toHide);
  engine::AnimatorStateTransition toShow;
  toShow.destinationState = "Show";
  toShow.canTransitionToSelf = false;
  toShow.AddCondition(engine::AnimatorConditionMode::If, "active");
  layer.anyStateTransitions.push_back(toShow);
  return controller;
}

GameObject* AddScreensToRaceScene() {
  const Sprites sprites;
  // One controller serves the four phase screens, the continue screen and the cover's options.
  // Called without a path, it uses the default child name from the declaration.
  const auto animation = ScreenAnimatorController();
  const auto pulse = PulseController();

  GameObject* canvas = GameObject::Create("Screens");
  engine::ui::AddScaledCanvas(canvas, 10, {Look::referenceWidth, Look::referenceHeight}, 0.5f);

  // Beneath every screen, so each control above takes its own taps.
  AddGameScreenButton(*canvas);
  // Index i stands for the same screen in both arrays, in kScreenNames and in the activator's
  // groups: 0 cover, 1 play, 2 game over, 3 level completed. Reordering one means reordering them
  // all.
  GameObject* roots[4] = {};
  Stepdash::ActivationController_Animator* controllers[4] = {};
  for (int i = 0; i < 4; ++i)
    controllers[i] = MakeScreen(kScreenNames[i], canvas, animation, &roots[i]);
  BuildCover(roots[0], sprites, pulse);
  AddModeTogglesToCover(*roots[0]);
  AddNameFieldToCover(*roots[0]);
  AddOptionsToCover(*roots[0], animation);
  BuildPlay(roots[1], canvas, sprites);
  // The play screen takes taps on its skip offer.
  auto* playGroup = roots[1]->GetComponent<engine::ui::CanvasGroup>();
  // A group's settings reach everything beneath it, so with the values MakeScreen left, the skip
  // button could not be pressed.
  playGroup->blocksRaycasts = true;
  playGroup->interactable = true;
  AddRestartButton(*roots[1]);
  AddScoreDisplays(*roots[0], *roots[1]);
  BuildGameOver(roots[2], sprites, pulse);
  BuildLevelCompleted(roots[3], sprites, pulse);

  // One group per phase, in `EGameState` order.
  auto* activator = canvas->AddComponent<Stepdash::Activator>();
  // The groups must exist before the loop indexes them. Each then receives exactly one controller.
  activator->activationGroups.resize(4);
  for (int i = 0; i < 4; ++i)
    activator->activationGroups[static_cast<size_t>(i)].activationControllers.push_back(
        controllers[i]);
  canvas->AddComponent<GameFramework::ActivatorController_GameState>()->activator = activator;
  // Drawn after the game-over screen, over it.
  BuildContinue(canvas, sprites, animation, pulse);
  AddDebugOverlay(*canvas);
  return canvas;
}

}  // namespace scenes
