/*
 * Builds the race's ranking display as trees of game objects: the standings rows, the crown over
 * the leader, the progress bar, and the rank and earnings on a panel. Small helpers make the
 * rects, sliced fills, texts and pictures; the scene functions then attach the Stepdash components
 * and hand them pointers to those parts. The code here sets things up once, and moving, ranking
 * and recolouring are left to those components. Creation order under a parent matters, because
 * later siblings draw over earlier ones. The progress bar's rect can go into the list of parts the
 * standings labels keep clear of, so in that case the bar is built first.
 */
#include "scenes/standings_setup.h"

#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/text_resource.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "packages/feedback/feedback_sequence.h"
#include "presentation/activator.h"
#include "presentation/audio_manager.h"
#include "presentation/game_sound_set.h"
#include "presentation/haptic_feedback_manager.h"
#include "scenes/drawn_sprites.h"
#include "scenes/screen_parts.h"
#include "standings/first_place_marker.h"
#include "standings/first_place_marker_activator.h"
#include "standings/first_place_marker_animator.h"
#include "standings/first_place_marker_on_screen.h"
#include "standings/first_player_marker_manager.h"
#include "standings/level_completed_crown_activator.h"
#include "standings/placement_label_layout.h"
#include "standings/placement_level_completed_text.h"
#include "standings/placement_ui_item.h"
#include "standings/placement_ui_item_runtime_update.h"
#include "standings/placement_ui_list.h"
#include "standings/placement_ui_list_runtime_update.h"
#include "standings/profile_picture_manager.h"
#include "standings/race_earnings.h"
#include "standings/race_progress_bar.h"
#include "standings/username_manager.h"
#include "standings/win_crown_if_first_on_level_completed.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using Look = StandingsLook;

// Rows hang from the list's top-left corner.
RectTransform* AddTopLeftRect(GameObject* go, engine::Vector2 size) {
  auto* rect = go->AddComponent<RectTransform>();
  // With both anchors on one point, sizeDelta is the rect's full size, not an addition to the
  // parent's. The pivot is the same corner, so a row's position is its own top-left corner and
  // lower rows have a negative y.
  rect->anchorMin = rect->anchorMax = {0, 1};
  rect->pivot = {0, 1};
  rect->sizeDelta = size;
  return rect;
}

// Stretches a tinted, sliced sprite over the whole parent, drawn in by `inset` on each side; a
// negative inset lets it stick out. The image is returned so the caller can keep it or reach its
// rect.
Image* AddFill(GameObject* parent, const char* name,
               const std::shared_ptr<engine::ui::Sprite>& sprite, engine::Color color,
               float inset) {
  GameObject* go = GameObject::Create(name, parent->transform());
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetStretch();
  // On a stretched rect sizeDelta is added to the parent's size. An inset of -5 gives +10 in width
  // and height, so the fill reaches 5 units past each edge.
  rect->sizeDelta = {-2 * inset, -2 * inset};
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  // Slicing keeps the sprite's rounded corners in shape while its middle stretches to the parent's
  // proportions.
  image->type = Image::Type::Sliced;
  image->color = color;
  // The whole screen steers: a row never takes the finger.
  image->raycastTarget = false;
  return image;
}

// Centred in its parent at `position` (parent's centre origin, y up).
GameObject* Centred(const char* name, GameObject* parent, engine::Vector2 position,
                    engine::Vector2 size) {
  return engine::ui::Element(name, parent, {0.5f, 0.5f}, position, size);
}

// Text made here overflows sideways instead of wrapping, so a label wider than its rect stays on
// one line and may run past the edge.
engine::ui::Text* AddText(GameObject* go, int fontSize, engine::Color color,
                          engine::ui::TextAnchor alignment) {
  auto* text = go->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->fontStyle = engine::ui::FontStyle::Bold;
  text->alignment = alignment;
  text->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  text->color = color;
  return text;
}

// The sprite keeps its proportions inside the object's rect, so a rect of another shape leaves
// empty space and does not distort it. The returned image lets callers tint it.
Image* AddPicture(GameObject* go, const std::shared_ptr<engine::ui::Sprite>& sprite) {
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// An icon and "+N" side by side, centred on `x`.
engine::ui::Text* AddEarning(GameObject* panel, const char* name, float x,
                             const std::shared_ptr<engine::ui::Sprite>& icon) {
  // Within the group the icon spans -114 to -26 (88 wide at -70) and the amount's box starts at
  // -25 (150 wide at 50). The amount is left-aligned, so it begins right beside the icon however
  // many digits it has.
  GameObject* group = Centred(name, panel, {x, Look::earningsY}, {300, 100});
  AddPicture(Centred("Icon", group, {-70, 0}, {88, 88}), icon);
  return AddText(Centred("Amount", group, {50, 0}, {150, 100}), 72, engine::Color::white(),
                 engine::ui::TextAnchor::MiddleLeft);
}

// The crown's moves: it shrinks a little as it leaves a leader, pops as it
// lands on the next, and rests at full size.
std::shared_ptr<engine::AnimatorController> CrownController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "LeaderCrown";
  controller->AddState("Idle", screen_parts::ScaleClip(
                                   "CrownIdle", engine::AnimationCurve::Constant(0, 1, 1), true));
  // Ends at scale 0.75, the value ReachAnchor starts from, so the crown does not jump in size
  // between the two. The clip does not loop and the state has no transition of its own; the
  // any-state one below leads out of it.
  controller->AddState(
      "LeaveAnchor",
      screen_parts::ScaleClip("CrownLeave", engine::AnimationCurve::EaseInOut(0, 1, 0.15f, 0.75f),
                              false));
  // A reference into the controller, so the exit settings below change the stored transition
  // itself.
  engine::AnimatorStateTransition& rest =
      controller
          ->AddState("ReachAnchor",
                     screen_parts::ScaleClip(
                         "CrownReach", engine::AnimationCurve{{0, 0.75f}, {0.12f, 1.3f}, {0.3f, 1}},
                         false))
          .AddTransition("Idle");
  // This transition has no condition, so the exit time alone fires it: 1 is the end of the clip,
  // and the 0.3 second pop plays out before the crown rests.
  rest.hasExitTime = true;
  rest.exitTime = 1;
  engine::AnimatorControllerLayer& layer = controller->layers[0];
  layer.defaultState = "Idle";
  // The trigger the crown's animator pulls when it lands on a leader.
  controller->AddParameter("reachAnchor", engine::AnimatorControllerParameterType::Trigger);
  // Filled in completely before push_back, which stores a copy; later changes to this local would
  // not reach the controller.
  engine::AnimatorStateTransition reach;
  reach.destinationState = "ReachAnchor";
  // A trigger that arrives during the pop does not start the pop over.
  reach.canTransitionToSelf = false;
  reach.AddCondition(engine::AnimatorConditionMode::If, "reachAnchor");
  layer.anyStateTransitions.push_back(reach);
  return controller;
}

// One crown for the race, over the leader's labels, drawn just above them.
void AddLeaderCrown() {
  GameObject::Create("FirstPlayerMarkerManager")
      ->AddComponent<Stepdash::FirstPlayerMarkerManager>();

  GameObject* canvasObject = GameObject::Create("LeaderCrown");
  engine::ui::AddScaledCanvas(canvasObject, Look::crownCanvasOrder, {1080, 1920}, 0.5f);
  GameObject* crown = GameObject::Create("Crown", canvasObject->transform());
  auto* crownRect = crown->AddComponent<RectTransform>();
  // Anchored to the canvas centre but with its pivot at the bottom middle, so the crown stands on
  // the point it is placed at and a scale grows it upwards and sideways from there.
  crownRect->anchorMin = crownRect->anchorMax = {0.5f, 0.5f};
  crownRect->pivot = {0.5f, 0};
  crownRect->sizeDelta = {Look::leaderCrownWidth, Look::leaderCrownHeight};
  // The animator sits on this child while the win punch targets the parent, so the two scales
  // combine instead of overwriting each other.
  GameObject* picture = GameObject::Create("Picture", crown->transform());
  picture->AddComponent<RectTransform>()->SetStretch();
  // Painted on the first call and then kept for the life of the program, so building the scene
  // again reuses the same picture.
  static const std::shared_ptr<engine::ui::Sprite> ms_oCrown = CrownSprite(128);
  AddPicture(picture, ms_oCrown);
  auto* animator = picture->AddComponent<engine::Animator>(CrownController());

  // Landing on the player's own racer: a bigger pop, a chime and a pulse.
  auto* win = crown->AddComponent<packages::feedback::FeedbackSequence>();
  auto* punch = win->AddStep<packages::feedback::ScalePunchStep>();
  punch->target = crown->transform();
  punch->amount = 0.35f;
  punch->duration = 0.3f;
  // The managers are looked up when the step runs, not now. Without an audio manager the chime is
  // skipped and the pulse still goes out.
  win->AddStep<packages::feedback::CallStep>([] {
    if (Stepdash::AudioManager* audio = Stepdash::AudioManager::Instance())
      audio->PlaySound(Stepdash::GameSoundSet::kGem);
    Stepdash::HapticFeedbackManager::TriggerHapticFeedback(Stepdash::EHapticFeedbackType::Success);
  });

  auto* shows = canvasObject->AddComponent<Stepdash::Activator>();
  // Group 0 stays empty and means no crown; group 1 holds the picture. Starting in state 0 keeps
  // the crown hidden until the activator is switched. It sits on the canvas object, so hiding the
  // picture does not turn off the component that shows it again.
  shows->activationGroups.resize(2);
  shows->activationGroups[1].objects.push_back(picture);
  shows->SetFirstActiveState(0);
  canvasObject->AddComponent<Stepdash::FirstPlaceMarker_Activator>()->activator = shows;

  // The marker lives outside the crown's canvas and is tied to it by the pointers set here: the
  // picture's animator, the win sequence and the crown's rect.
  GameObject* markerObject = GameObject::Create("FirstPlaceMarker");
  auto* move = markerObject->AddComponent<Stepdash::FirstPlaceMarker_MoveToAnchor>();
  auto* marker = markerObject->AddComponent<Stepdash::FirstPlaceMarker>();
  marker->moveToAnchor = move;
  auto* animation = markerObject->AddComponent<Stepdash::FirstPlaceMarker_Animator>();
  animation->firstPlaceMarker = marker;
  animation->animator = animator;
  animation->winCrownfeedback = win;
  auto* onScreen = markerObject->AddComponent<Stepdash::FirstPlaceMarker_OnScreen>();
  onScreen->marker = move;
  onScreen->crown = crownRect;
}

}  // namespace

// The pill is made once per template and captured by value, so rows built from the template share
// one sprite, which lives as long as the template does.
engine::Template StandingsRowTemplate() {
  const auto pill = engine::ui::SpriteShapes::RoundedRect(96, 96, 30);
  return engine::Template{
      "PlacementUIItem", [pill](GameObject& root) {
        AddTopLeftRect(&root, {Look::rowWidth, Look::rowHeight});
        auto* group = root.AddComponent<engine::ui::CanvasGroup>();
        group->blocksRaycasts = false;
        group->interactable = false;
        // The marker ring sits under the colour, showing as a rim.
        Image* ring = AddFill(&root, "MainPlayerMarker", pill, Look::marker, -5);
        AddFill(&root, "Shadow", pill, engine::Color(0, 0, 0, 0.25f), 0)
            ->gameObject()
            ->transform()
            ->SetLocalPosition({0, -4, 0});
        // Made after the ring and the shadow, so it covers all of them but what sticks out; the
        // label follows and draws on top.
        Image* background = AddFill(&root, "Background", pill, engine::Color::white(), 0);

        GameObject* label = GameObject::Create("Label", root.transform());
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->SetStretch();
        labelRect->sizeDelta = {-2 * Look::textPadding, 0};
        auto* text = label->AddComponent<engine::ui::Text>();
        text->fontSize = Look::fontSize;
        text->fontStyle = engine::ui::FontStyle::Bold;
        text->alignment = engine::ui::TextAnchor::MiddleLeft;
        text->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
        // Rank and name are drawn apart, so a row draws its ranks and its
        // name once, not every pair it shows.
        text->pieces = engine::ui::TextPieces::Words;

        auto* marker = root.AddComponent<Stepdash::Activator>();
        // Group 0 is empty and group 1 holds the ring, so state 1 marks the row as the main
        // player's and state 0 leaves it plain.
        marker->activationGroups.resize(2);
        marker->activationGroups[1].objects.push_back(ring->gameObject());

        auto* item = root.AddComponent<Stepdash::PlacementUIItem>();
        item->textComponent = text;
        item->background = background;
        item->canvasGroup = group;
        item->mainPlayerMarkerActivator = marker;
        // The same width the label's rect has after its padding on both sides; the two must change
        // together, or names would be fitted to a width the row does not have.
        item->maxLabelWidth = Look::rowWidth - 2 * Look::textPadding;
        root.AddComponent<Stepdash::PlacementUIItem_RuntimeUpdate>()->placementUIItem = item;
      }};
}

// Sets up the names and pictures first, then the list with its updater, the label layout that
// needs the list, and last the leader's crown, which takes nothing from the others.
void AddStandingsToRaceScene(GameObject& playScreen,
                             const std::vector<engine::ui::RectTransform*>& keepClearOf) {
  GameObject* names = GameObject::Create("UsernameManager");
  // Inactive while the component is added, so its start-up waits until the names are in place;
  // activating it earlier would wake it with an empty list. The pictures below follow the same
  // order.
  names->SetActive(false);
  names->AddComponent<Stepdash::UsernameManager>()->botsUsernames =
      engine::TextResource::Load("bot_usernames.txt");
  names->SetActive(true);

  GameObject* pictures = GameObject::Create("ProfilePictureManager");
  pictures->SetActive(false);
  pictures->AddComponent<Stepdash::ProfilePictureManager>()->pictures = AvatarSprites(32, 128);
  pictures->SetActive(true);

  GameObject* listObject = GameObject::Create("PlacementUIList", playScreen.transform());
  auto* rect = listObject->AddComponent<RectTransform>();
  rect->SetAnchor({0, 1});
  rect->sizeDelta = {Look::rowWidth, Look::rowHeight};
  // Measured from the play screen's top-left corner with y up, so the distance from the top is
  // negated.
  rect->SetAnchoredPosition({Look::left, -Look::top});
  auto* list = listObject->AddComponent<Stepdash::PlacementUIList>();
  list->itemTemplate = StandingsRowTemplate();
  list->itemHeight = Look::rowHeight;
  list->spaceBetweenItem = Look::rowGap;
  list->itemCount = 0;
  // The rows slide in a straight column; no sideways swing.
  list->abscisseOffsetAmplitude = 0;

  // On an object of its own outside the play screen, so hiding that screen does not deactivate the
  // updater.
  GameObject::Create("PlacementUIList_RuntimeUpdate")
      ->AddComponent<Stepdash::PlacementUIList_RuntimeUpdate>()
      ->placementUIList = list;

  auto* layout = engine::ComponentBuilderUtility::BuildComponent<Stepdash::PlacementLabelLayout>();
  layout->standingsList = list;
  for (RectTransform* part : keepClearOf) layout->keepClearOf.emplace_back(part);
  AddLeaderCrown();
}

// Hangs the bar from the top middle of the play screen and builds it from back to front: rim,
// track, fill, end marks, leader, player. It returns the bar's rect so that other layout can take
// account of it.
engine::ui::RectTransform* AddProgressBarToPlayScreen(GameObject& playScreen) {
  const auto pill = engine::ui::SpriteShapes::RoundedRect(64, 64, 30);
  const auto dot = engine::ui::SpriteShapes::Circle(96);
  GameObject* bar = GameObject::Create("ProgressBar", playScreen.transform());
  auto* barRect =
      engine::ui::AddRect(bar, {0.5f, 1}, {Look::progressBarCentreX, -Look::progressBarCentreY},
                          {Look::progressBarWidth, Look::progressBarHeight});
  // The inset of -4 makes the rim 4 units larger than the track on each side, which leaves a dark
  // edge around it.
  AddFill(bar, "Rim", pill, engine::Color(0.08f, 0.1f, 0.22f, 0.55f), -4);
  AddFill(bar, "Track", pill, engine::Color(1, 1, 1, 0.35f), 0);
  // Covers the whole track as built; the progress component receives both rects, the track as the
  // measure and the fill as the part to size.
  Image* fill = AddFill(bar, "Fill", pill, engine::Color(1, 1, 1, 0.95f), 0);

  // The finish flag stands at the right end, the start is a dot at the left.
  AddPicture(Centred("Start", bar, {-Look::progressBarWidth / 2, 0}, {30, 30}), dot)->color =
      engine::Color(1, 1, 1, 1);
  // The flag is 70 wide and centred 18 past the bar's end, so it spans from 17 units before the
  // end to 53 beyond it. Raised by 20, it stands mostly above the bar.
  AddPicture(Centred("Finish", bar, {Look::progressBarWidth / 2 + 18, 20}, {70, 70}),
             FinishFlagSprite(128));

  // Builds one marker at the bar's centre and gives back two things: its rect, for moving it, and
  // through `colour` the inner dot, for tinting it. The dot is 12 units smaller than the ring, so
  // 6 units of dark rim show all round whatever its colour.
  const auto marker = [&](const char* name, Image** colour) {
    GameObject* m =
        Centred(name, bar, {0, 0}, {Look::progressMarkerSize, Look::progressMarkerSize});
    AddPicture(Centred("Ring", m, {0, 0}, {Look::progressMarkerSize, Look::progressMarkerSize}),
               dot)
        ->color = engine::Color(0.08f, 0.1f, 0.22f, 1);
    *colour = AddPicture(
        Centred("Dot", m, {0, 0}, {Look::progressMarkerSize - 12, Look::progressMarkerSize - 12}),
        dot);
    return m->GetComponent<RectTransform>();
  };
  auto* progress = bar->AddComponent<Stepdash::RaceProgressBar>();
  progress->track = barRect;
  progress->fill = fill->GetComponent<RectTransform>();
  Image* leaderColour = nullptr;
  RectTransform* leader = marker("Leader", &leaderColour);
  // A child of the leader's marker, so it travels along the bar with it.
  AddPicture(Centred("Crown", leader->gameObject(), {0, 42}, {52, 40}), CrownSprite(96));
  Image* playerColour = nullptr;
  // The main player's marker is drawn last, over the leader's when they meet.
  RectTransform* player = marker("Player", &playerColour);
  progress->leaderMarker = leader;
  progress->leaderMarkerColor = leaderColour;
  progress->playerMarker = player;
  progress->playerMarkerColor = playerColour;
  return barRect;
}

}  // namespace scenes

namespace scenes {

void AddRewardsToRaceScene(GameObject& panel) {
  // The rank the main player finished on, read at each showing.
  GameObject* rank = Centred("Rank", &panel, {0, Look::rankY}, {600, 150});
  rank->AddComponent<Stepdash::PlacementLevelCompletedText>()->text =
      AddText(rank, 104, Look::marker, engine::ui::TextAnchor::MiddleCenter);

  // The winner's crown sits on the badge at the panel's top edge.
  GameObject* crownHolder =
      engine::ui::Element("Crown", &panel, {0.5f, 1}, {0, Look::crownAboveTop}, {200, 150});
  // The image is a child of the holder that carries the activators, so hiding the crown leaves
  // them running and able to show it again.
  GameObject* crown = GameObject::Create("CrownImage", crownHolder->transform());
  crown->AddComponent<RectTransform>()->SetStretch();
  AddPicture(crown, CrownSprite(256));
  auto* show = crownHolder->AddComponent<Stepdash::Activator>();
  show->activationGroups.resize(2);
  show->activationGroups[1].objects.push_back(crown);
  crownHolder->AddComponent<Stepdash::LevelCompletedCrownActivator>()->activator = show;

  auto* earnings = engine::ComponentBuilderUtility::BuildComponent<Stepdash::RaceEarnings>();
  // Each group is 300 wide, so centres at -170 and 170 put the coins at -320 to -20 and the crowns
  // at 20 to 320, with 40 units between them.
  earnings->coinsText = AddEarning(&panel, "CoinsEarned", -170, CoinSprite(128));
  earnings->crownsText = AddEarning(&panel, "CrownsEarned", 170, CrownSprite(128));
  // Called once both texts are assigned, since they are created without any content of their own.
  earnings->UpdateTexts();
  GameObject::Create("WinCrownIfFirstOnLevelCompleted")
      ->AddComponent<Stepdash::WinCrownIfFirstOnLevelCompleted>();
}

}  // namespace scenes
