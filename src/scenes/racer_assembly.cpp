/*
 * Builds racers as engine templates: a part function returns a template whose callback adds
 * components to the racer's root object and wires their pointers together. Parts meet only through
 * that root, where a later part fetches what an earlier one left there, such as the Character, the
 * Player or the skin user, so their order in the composed list matters. A part that needs one of
 * the two hubs logs a warning and adds nothing when it is absent. The figure is a template of its
 * own, nested in the figure part and instantiated later, with its face, accessory and push volume
 * added after the model is set up. Floating labels, sprites and figure materials come from shared
 * helpers, and physics layers get their slots by name on demand.
 */
#include "scenes/racer_assembly.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_active_ragdoll_on_movement_start.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_boost.h"
#include "characters/character_colors.h"
#include "characters/character_input.h"
#include "characters/character_kill_in_the_air.h"
#include "characters/character_kill_y.h"
#include "characters/character_level_of_detail.h"
#include "characters/character_manager.h"
#include "characters/character_model.h"
#include "characters/character_model_instantiator.h"
#include "characters/character_models_utilities.h"
#include "characters/character_move_collider.h"
#include "characters/character_movement.h"
#include "characters/character_push.h"
#include "characters/character_retire_figure.h"
#include "characters/character_skin_applicators.h"
#include "characters/character_sounds.h"
#include "characters/character_visual_character_color.h"
#include "characters/push_character.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "presentation/activator.h"
#include "racers/human_player.h"
#include "racers/ia_manager.h"
#include "racers/ia_player.h"
#include "racers/ia_player_random_color.h"
#include "racers/ia_select_skin.h"
#include "scenes/pickups_setup.h"
#include "scenes/screen_parts.h"
#include "scenes/standings_setup.h"
#include "skins/skin_manager.h"
#include "standings/first_place_marker_anchor.h"
#include "standings/first_place_marker_anchor_activator.h"
#include "standings/gain_money_when_placement_improve.h"
#include "standings/placement.h"
#include "standings/placement_label.h"
#include "standings/player.h"
#include "standings/profile_picture.h"
#include "standings/profile_picture_image.h"
#include "standings/username.h"
#include "standings/username_activator.h"
#include "standings/username_follow_character.h"
#include "touch_input/touch_button_controller.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Template;

// Finds a layer by name without the warning of a miss, naming the first
// free slot from 9 on when no layer has it yet.
int EnsureLayer(const std::string& name) {
  // The existing name is looked for first, over all slots including those below 9, so a repeated
  // call returns the same index and defines nothing new.
  for (int i = 0; i < engine::Layers::kCount; ++i) {
    if (engine::Layers::LayerToName(i) == name) return i;
  }
  // If slots 9 and 10 are named and 11 is empty, the name goes to 11. The number a layer gets
  // therefore depends on which layers were asked for before it; callers should ask by name and not
  // store a fixed number.
  for (int i = 9; i < engine::Layers::kCount; ++i) {
    if (engine::Layers::LayerToName(i).empty()) {
      engine::Layers::Define(i, name);
      return i;
    }
  }
  // With no slot left the caller still receives an ordinary layer index, 0, so this warning is the
  // one sign that the name was not defined.
  engine::Log::Warning("RacerAssembly : EnsureLayer : no free layer for " + name);
  return 0;
}

// The labels sit under the game's screens, over the 3D view.
constexpr int kLabelCanvasOrder = 5;
// Canvas units at the 1080 x 1920 reference.
constexpr engine::Vector2 kRankLabelSize{150, 66};
constexpr engine::Vector2 kYouMarkerSize{104, 48};
constexpr engine::Color kYouMarkerColor{1.0f, 0.85f, 0.2f, 1};
constexpr engine::Color kYouMarkerRim{0.45f, 0.3f, 0.0f, 1};
constexpr engine::Color kYouMarkerInk{0.09f, 0.11f, 0.2f, 1};

// Rounded, white so each image tints it; sliced, so its corners keep their
// round at any size. Shared by every label.
const std::shared_ptr<engine::ui::Sprite>& PillSprite() {
  // Created on the first call and kept for the rest of the program; callers receive a reference to
  // the same pointer, so a change to the sprite would show on every label that uses it.
  static const std::shared_ptr<engine::ui::Sprite> ms_oPill =
      engine::ui::SpriteShapes::RoundedRect(96, 96, 44);
  return ms_oPill;
}

// Called twice on one parent, first with inset 0 and then with a small inset, it gives a pill with
// a border: the later child is drawn over the earlier one and leaves its edge visible.
engine::ui::Image* AddPillImage(GameObject& parent, const char* name, engine::Color color,
                                float inset) {
  GameObject* object = GameObject::Create(name, parent.transform());
  auto* rect = object->AddComponent<engine::ui::RectTransform>();
  rect->SetStretch();
  // With stretched anchors the size is a difference from the parent's, so the inset counts twice
  // per axis. An inset of 5 in the 150 x 66 rank label gives a 140 x 56 pill, 5 units in from each
  // edge.
  rect->sizeDelta = {-2 * inset, -2 * inset};
  auto* image = object->AddComponent<engine::ui::Image>();
  image->sprite = PillSprite();
  image->type = engine::ui::Image::Type::Sliced;
  image->color = color;
  // A label never takes the finger that steers.
  image->raycastTarget = false;
  return image;
}

// The text fills its parent and may run past it sideways, so a long string stays on one line and
// centred where it would otherwise wrap.
engine::ui::Text* AddCentredText(GameObject& parent, const char* name, int fontSize,
                                 engine::Color color) {
  GameObject* object = GameObject::Create(name, parent.transform());
  object->AddComponent<engine::ui::RectTransform>()->SetStretch();
  auto* text = object->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->fontStyle = engine::ui::FontStyle::Bold;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  text->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  text->color = color;
  return text;
}

// Over the main player's label: a bright tag that says whose racer it is.
engine::ui::RectTransform* AddPlayerMarker(GameObject& label) {
  GameObject* marker = GameObject::Create("YouMarker", label.transform());
  auto* rect = marker->AddComponent<engine::ui::RectTransform>();
  // Anchored to the label's top centre with the pivot at its own bottom centre, the marker stands
  // on the label's upper edge and keeps touching it if either size changes.
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 0};
  rect->sizeDelta = {kYouMarkerSize.x, kYouMarkerSize.y};
  // Children are drawn in creation order, so rim, pill and text must stay in this sequence. The
  // pill's inset of 4 turns 104 x 48 into 96 x 40 and leaves a 4-unit rim.
  AddPillImage(*marker, "Rim", kYouMarkerRim, 0);
  AddPillImage(*marker, "Pill", kYouMarkerColor, 4);
  screen_parts::Localise(AddCentredText(*marker, "Text", 34, kYouMarkerInk), "racer.you");
  // The marker is built for opponents too, since all racers get their label from the same code. It
  // starts hidden and its rect is handed on as the label's playerMarker.
  marker->SetActive(false);
  return rect;
}

// A canvas of its own under the racer for what floats over its head, drawn
// above the race and scaled like the screens.
GameObject* AddOverHeadCanvas(GameObject& root, const char* name) {
  GameObject* canvasObject = GameObject::Create(name, root.transform());
  // Rank label and name tag canvases get the same order and the same 1080 x 1920 reference, so a
  // size in canvas units means the same on both.
  engine::ui::AddScaledCanvas(canvasObject, kLabelCanvasOrder, {1080, 1920}, 0.5f);
  return canvasObject;
}

// Returns the text, not the follower. RacerRankPart gets back to the PlacementLabel by searching
// the text's parents, so that component must stay on an ancestor of the text.
engine::ui::Text* AddRankLabel(GameObject& root, Stepdash::Placement* placement) {
  GameObject* canvasObject = AddOverHeadCanvas(root, "PlacementLabel");

  GameObject* labelObject = GameObject::Create("Label", canvasObject->transform());
  auto* rect = labelObject->AddComponent<engine::ui::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  // The label's bottom centre sits on the point above the figure.
  rect->pivot = {0.5f, 0};
  rect->sizeDelta = {kRankLabelSize.x, kRankLabelSize.y};
  // Until the racer's colour is painted: a white pill with dark ink.
  engine::ui::Image* rim =
      AddPillImage(*labelObject, "Rim", engine::Color(0.45f, 0.45f, 0.45f, 1), 0);
  engine::ui::Image* backing = AddPillImage(*labelObject, "Pill", engine::Color::white(), 5);
  engine::ui::Text* text = AddCentredText(*labelObject, "Text", 44, engine::Color::white());

  // The follower sits on the canvas object while the rect it is given is the child label, so the
  // canvas itself stays put as the root of what is laid out.
  auto* follower = canvasObject->AddComponent<Stepdash::PlacementLabel>();
  follower->placement = placement;
  follower->label = rect;
  follower->text = text;
  follower->backing = backing;
  follower->rim = rim;
  follower->playerMarker = AddPlayerMarker(*labelObject);
  return text;
}

// Over the head, above the rank: the racer's picture and name on a soft
// dark pill, on a canvas of its own that the name activator switches.
constexpr float kNameTagHeight = 52;

// Needs player->character to be set already, as it is copied into the follower below. The canvas
// object is returned, not the inner tag, because the caller both switches it as a whole and reads
// the follower component from it.
engine::GameObject* AddNameTag(GameObject& root, Stepdash::Player* player,
                               Stepdash::Username* username) {
  GameObject* canvasObject = AddOverHeadCanvas(root, "NameTag");

  GameObject* tag = GameObject::Create("Tag", canvasObject->transform());
  auto* rect = tag->AddComponent<engine::ui::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->pivot = {0.5f, 0};
  rect->sizeDelta = {260, kNameTagHeight};
  // A separate sprite from the one in PillSprite, although the variable has the same name. It is
  // made once and shared by the name tags of all racers.
  static const std::shared_ptr<engine::ui::Sprite> ms_oPill =
      engine::ui::SpriteShapes::RoundedRect(64, 64, 26);
  auto* back = tag->AddComponent<engine::ui::Image>();
  back->sprite = ms_oPill;
  back->type = engine::ui::Image::Type::Sliced;
  back->color = engine::Color(0.08f, 0.1f, 0.2f, 0.55f);
  back->raycastTarget = false;

  GameObject* pictureObject = GameObject::Create("Picture", tag->transform());
  auto* pictureRect = pictureObject->AddComponent<engine::ui::RectTransform>();
  pictureRect->anchorMin = pictureRect->anchorMax = {0, 0.5f};
  pictureRect->pivot = {0, 0.5f};
  // A square of 52 - 6 = 46 units, which leaves 3 above and 3 below in the 52-unit tag; the
  // horizontal offset of 3 gives the same margin on the left.
  pictureRect->sizeDelta = {kNameTagHeight - 6, kNameTagHeight - 6};
  pictureRect->SetAnchoredPosition({3, 0});
  auto* picture = pictureObject->AddComponent<engine::ui::Image>();
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  auto* shows = pictureObject->AddComponent<Stepdash::ProfilePicture_Image>();
  shows->player = player;
  shows->image = picture;

  GameObject* textObject = GameObject::Create("Name", tag->transform());
  auto* textRect = textObject->AddComponent<engine::ui::RectTransform>();
  textRect->SetStretch();
  // Leaves room for the picture. The text is 260 - 66 = 194 wide and moves right by (52 - 2) / 2 =
  // 25, so with a centred pivot it spans 58 to 252: 9 units after the picture, which ends at 49,
  // and 8 before the tag's right edge.
  textRect->sizeDelta = {-(kNameTagHeight + 14), 0};
  textRect->SetAnchoredPosition({(kNameTagHeight - 2) / 2, 0});
  auto* text = textObject->AddComponent<engine::ui::Text>();
  text->fontSize = 30;
  text->fontStyle = engine::ui::FontStyle::Bold;
  text->alignment = engine::ui::TextAnchor::MiddleLeft;
  text->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  text->color = engine::Color::white();
  // The Username component receives its text here, so the caller has to create that component
  // before it builds the tag.
  username->textComponent = text;

  auto* follow = canvasObject->AddComponent<Stepdash::Username_FollowCharacter>();
  follow->character = player->character;
  follow->label = rect;
  return canvasObject;
}

// A part that needs the racer's hub says so once and builds nothing.
Stepdash::Character* HubOf(GameObject& root, const char* part) {
  // Returns null after the warning, and the calling part must then return at once, because the
  // pointers it would wire all hang on this component.
  auto* character = root.GetComponent<Stepdash::Character>();
  if (!character)
    engine::Log::Warning(std::string("RacerAssembly : ") + part + " : the racer has no Character");
  return character;
}

// Same contract as HubOf, for parts that hang on the Player: null comes back after the warning and
// the caller stops there.
Stepdash::Player* PlayerOf(GameObject& root, const char* part) {
  auto* player = root.GetComponent<Stepdash::Player>();
  if (!player)
    engine::Log::Warning(std::string("RacerAssembly : ") + part + " : the racer has no Player");
  return player;
}

// One set of materials for every figure, so parts the skins leave at these
// colours still draw together.
packages::ragdoll::RagdollOptions SharedFigureLook() {
  // The three materials are created on the first call and live on in these statics. Each call
  // returns a fresh options struct pointing at them, so changing a field affects one figure, while
  // changing a material affects every figure that still uses it.
  static const auto main =
      engine::Material::Create("FigureMain", engine::Color(0.95f, 0.45f, 0.15f));
  static const auto secondary =
      engine::Material::Create("FigureSecondary", engine::Color(0.2f, 0.25f, 0.35f));
  static const auto skin =
      engine::Material::Create("FigureSkin", engine::Color(1.0f, 0.82f, 0.66f));
  packages::ragdoll::RagdollOptions options;
  options.mainMaterial = main;
  options.secondaryMaterial = secondary;
  options.skinMaterial = skin;
  return options;
}

// A box on the head, drawn only: sizes and places in the head's own frame
// (its centre; the crown is 0.08 above it).
struct AccessoryBox {
  engine::Vector3 centre;
  engine::Vector3 size;
};

// All boxes reach slightly below the crown at 0.08, so they sink into the head and show no gap.
// The cap's main box starts at 0.095 - 0.0225 = 0.0725, the crest at 0.12 - 0.045 = 0.075 and the
// ears at 0.125 - 0.055 = 0.07. A new shape should keep that overlap.
std::vector<AccessoryBox> AccessoryBoxes(FigureAccessory accessory) {
  switch (accessory) {
    case FigureAccessory::Cap:  // a flat cap with its peak forward
      // The peak runs from 0.07 to 0.15 along z and the cap's front edge is at 0.085, so the two
      // overlap and the peak stands out by 0.065. Their undersides are level at 0.0725.
      return {{{0, 0.095f, 0}, {0.17f, 0.045f, 0.17f}},
              {{0, 0.08f, 0.11f}, {0.15f, 0.015f, 0.08f}}};
    case FigureAccessory::Crest:  // a tall crest from brow to nape
      return {{{0, 0.12f, 0}, {0.035f, 0.09f, 0.17f}}};
    case FigureAccessory::Ears:  // two pointed ears
      return {{{-0.06f, 0.125f, 0}, {0.035f, 0.11f, 0.025f}},
              {{0.06f, 0.125f, 0}, {0.035f, 0.11f, 0.025f}}};
    // Leaves the switch for the empty list below, which AddAccessory takes to mean that there is
    // nothing to build.
    case FigureAccessory::None:
      break;
  }
  return {};
}

// The result is a string literal, so the pointer stays valid for as long as a template may hold
// it. These names tell the figures apart, so they must stay distinct.
const char* FigureName(FigureAccessory accessory) {
  switch (accessory) {
    case FigureAccessory::Cap:
      return "Figure_Cap";
    case FigureAccessory::Crest:
      return "Figure_Crest";
    case FigureAccessory::Ears:
      return "Figure_Ears";
    case FigureAccessory::None:
      break;
  }
  return "Figure";
}

// Looks through the direct children of the model object and no deeper. That object is created bare
// by ModelRoot, so the search belongs after AutoSetup. A missing figure skips the loop and ends in
// the same warning as a figure without a head; callers must handle null.
engine::Transform* HeadOf(Stepdash::CharacterModel& model, const char* operation) {
  GameObject* figure = model.modelToSetup.Get();
  for (int i = 0; figure && i < figure->transform()->childCount(); ++i) {
    engine::Transform* bone = figure->transform()->GetChild(i);
    if (bone->gameObject()->name() == "Head") return bone;
  }
  engine::Log::Warning(std::string("RacerAssembly : ") + operation + " : the figure has no head");
  return nullptr;
}

// A drawn-only part of the head, in the head's own frame (its centre;
// the face is 0.075 in front of it).
engine::Renderer* AddHeadPart(engine::Transform* head, const char* name, engine::PrimitiveType type,
                              engine::Vector3 centre, engine::Vector3 size,
                              const std::shared_ptr<engine::Material>& material) {
  GameObject* part = GameObject::Create(name, head);
  // The part takes the head's layer, so whatever selects objects by layer treats it like the rest
  // of the head.
  part->SetLayer(head->gameObject()->layer());
  part->transform()->SetLocalPosition(centre);
  part->transform()->SetLocalScale(size);
  return engine::AddPrimitiveRenderer(part, type, material);
}

// Two bright eyes with dark pupils and a small mouth on the head's front, in
// colours of their own, whatever the skin.
void AddFace(Stepdash::CharacterModel& model) {
  // Without a head the figure simply stays faceless; the template carries on and the warning comes
  // from HeadOf.
  engine::Transform* head = HeadOf(model, "AddFace");
  if (!head) return;
  // Both materials are shared by all figures. The face parts join model.renderers but not
  // secondaryColorRenderers, and no skin applicator is set for them, which keeps their colours out
  // of the skins' reach.
  static const auto ms_oEye = engine::Material::Create("FigureEye", engine::Color(1, 1, 1), false);
  static const auto ms_oInk =
      engine::Material::Create("FigureInk", engine::Color(0.1f, 0.09f, 0.14f), false);
  using engine::PrimitiveType;
  // Mirrors one eye and pupil across the middle of the face. With diameters of 0.03 and 0.012 in
  // depth, the eye's front is at 0.062 + 0.015 = 0.077 and the pupil's at 0.075 + 0.006 = 0.081,
  // so the pupil stands out by 0.004 and is not swallowed by the white.
  for (float side : {-1.0f, 1.0f}) {
    model.renderers.emplace_back(AddHeadPart(head, "Eye", PrimitiveType::Sphere,
                                             {side * 0.03f, 0.018f, 0.062f},
                                             {0.036f, 0.042f, 0.03f}, ms_oEye));
    model.renderers.emplace_back(AddHeadPart(head, "Pupil", PrimitiveType::Sphere,
                                             {side * 0.029f, 0.016f, 0.075f},
                                             {0.02f, 0.024f, 0.012f}, ms_oInk));
  }
  engine::Renderer* mouth = AddHeadPart(head, "Mouth", PrimitiveType::Capsule, {0, -0.028f, 0.072f},
                                        {0.014f, 0.02f, 0.014f}, ms_oInk);
  // Lying across the face.
  mouth->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
  model.renderers.emplace_back(mouth);
}

// The accessory takes the secondary colour, so it follows the skin.
void AddAccessory(Stepdash::CharacterModel& model, FigureAccessory accessory) {
  const std::vector<AccessoryBox> boxes = AccessoryBoxes(accessory);
  // Returning before the head is looked up means that a plain figure costs no search and raises no
  // warning.
  if (boxes.empty()) return;
  engine::Transform* head = HeadOf(model, "AddAccessory");
  if (!head) return;
  // Holds this accessory's renderers alone, so the applicator set at the end covers the new boxes
  // and not the whole secondaryColorRenderers list.
  std::vector<engine::Ref<engine::Renderer>> added;
  for (const AccessoryBox& box : boxes) {
    engine::Renderer* renderer =
        AddHeadPart(head, "Accessory", engine::PrimitiveType::Cube, box.centre, box.size,
                    SharedFigureLook().secondaryMaterial);
    // Each box goes into three lists: the one for the skin applicator, the model's secondary
    // colour list and its list of all renderers. Leaving one out would make the accessory miss
    // whatever works through that list.
    added.emplace_back(renderer);
    model.secondaryColorRenderers.emplace_back(renderer);
    model.renderers.emplace_back(renderer);
  }
  Stepdash::CharacterModelsUtilities::SetSkinApplicator(
      added, Stepdash::CharacterModelsUtilities::secondaryColorSkinName, model.modelSkinUser.Get());
}

// Shared start of both model templates. The component comes back through the reference parameter,
// and the caller fills in its options and then calls AutoSetup.
GameObject* ModelRoot(GameObject& root, Stepdash::CharacterModel*& model) {
  // The result is dropped on purpose: the call makes sure that the move collider layer has a name
  // before the model is set up.
  CharacterMoveColliderLayer();
  model = root.AddComponent<Stepdash::CharacterModel>();
  GameObject* figure = GameObject::Create("Model", root.transform());
  figure->SetLayer(CharacterLimbLayer());
  // Must be set before the caller runs AutoSetup, and HeadOf later finds the bones through this
  // same reference.
  model->modelToSetup = figure;
  return figure;
}

}  // namespace

// The name comes from Character_MoveCollider itself, so the layer defined here and the one that
// class refers to cannot drift apart.
int CharacterMoveColliderLayer() {
  return EnsureLayer(Stepdash::Character_MoveCollider::kLayerName);
}
int CharacterLimbLayer() { return EnsureLayer("Character"); }
int CharacterTriggerLayer() { return EnsureLayer("CharacterTrigger"); }
int SpecificUILayer() { return EnsureLayer("SpecificUI"); }

// Run it again if the collision matrix is reset, since the pairs are written once per call and not
// kept up to date afterwards.
void KeepCharacterTriggersToMoveColliders() {
  const int triggers = CharacterTriggerLayer();
  const int moveColliders = CharacterMoveColliderLayer();
  // Goes through every slot, named or not, so a layer named later is already covered. With
  // triggers on 10 and move colliders on 9, the pair 10-9 is switched on and all others are
  // ignored, 10-10 included, so triggers do not set off one another.
  for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
    engine::Physics::IgnoreLayerCollision(triggers, layer, layer != moveColliders);
  }
}

// The colour is captured by value because the callback runs after this function has returned.
// Unlike FigureTemplate, the result has no face, accessory or push volume.
Template CharacterModelTemplate(const char* name, float r, float g, float b) {
  return Template{name, [r, g, b](GameObject& root) {
                    Stepdash::CharacterModel* model = nullptr;
                    ModelRoot(root, model);
                    model->ragdollOptions.mainColor = engine::Color{r, g, b, 1};
                    model->AutoSetup();
                  }};
}

Template FigureTemplate(FigureAccessory accessory) {
  const char* name = FigureName(accessory);
  Template model{name, [accessory](GameObject& root) {
                   Stepdash::CharacterModel* figure = nullptr;
                   ModelRoot(root, figure);
                   // Replaces the whole options struct, so any option set on the figure earlier
                   // would be lost; further changes belong between this line and AutoSetup.
                   figure->ragdollOptions = SharedFigureLook();
                   figure->AutoSetup();
                   // Face and accessory come after AutoSetup because both attach to the head bone.
                   AddFace(*figure);
                   AddAccessory(*figure, accessory);
                 }};
  // The push volume part comes second since it looks up the CharacterModel that the first template
  // adds to the same root.
  return engine::ComposeTemplate(name, {model, FigurePushVolumePart()});
}

Template RacerCharacterPart(int groundLayer) {
  return Template{"Character", [groundLayer](GameObject& root) {
                    using namespace Stepdash;
                    // All components are created before any is wired, because the references run
                    // both ways: Player and Character point at each other, and so do the body and
                    // its ground sensor.
                    auto* player = root.AddComponent<Player>();
                    auto* character = root.AddComponent<Character>();
                    auto* input = root.AddComponent<Character_Input>();
                    auto* body = root.AddComponent<CharacterBody>();
                    auto* sensor = root.AddComponent<CharacterBody_GroundSensor>();
                    auto* movement = root.AddComponent<Character_Movement>();
                    player->character = character;
                    character->player = player;
                    character->body = body;
                    character->input = input;
                    character->movement = movement;
                    body->character = character;
                    body->groundSensor = sensor;
                    sensor->body = body;
                    // The mask holds the step layer alone, so the rays cannot take a racer's own
                    // limbs or another racer for ground.
                    sensor->groundRaycastLayers = engine::LayerMask::Of(groundLayer);
                    movement->character = character;
                  }};
}

Template RacerKillYPart() {
  return Template{"KillY", [](GameObject& root) {
                    Stepdash::Character* character = HubOf(root, "RacerKillYPart");
                    if (!character) return;
                    root.AddComponent<Stepdash::Character_KillY>()->character = character;
                    // OpponentBrainPart looks this component up later to widen its reach, so this
                    // part has to come before it in an opponent's list.
                    root.AddComponent<Stepdash::Character_KillInTheAir>()->character = character;
                  }};
}

// Only the player's own figure vibrates the phone when it hits something.
Template RacerFigurePart(Template figure, bool haptic) {
  // The figure template is copied into the callback, so the caller's copy may go out of scope
  // before a racer is built.
  return Template{
      "Figure", [figure, haptic](GameObject& root) {
        Stepdash::Character* character = HubOf(root, "RacerFigurePart");
        if (!character) return;
        // The figure is made when the instantiator wakes, before the
        // frozen figure component looks for its bodies.
        auto* instantiator = root.AddComponent<Stepdash::CharacterModelInstantiator>();
        auto* ragdoll = root.AddComponent<Stepdash::Character_ActiveRagdollOnMovementStart>();
        auto* retire = root.AddComponent<Stepdash::Character_RetireFigure>();
        auto* detail = root.AddComponent<Stepdash::Character_LevelOfDetail>();
        // RacerSkinsPart reads this pointer to connect the figure to the racer's skins, which is
        // why the figure part has to run first.
        character->modelInstantiator = instantiator;
        instantiator->character = character;
        // Stores the template without building it; nothing of the figure exists yet when this
        // callback ends its own wiring.
        instantiator->characterModelPrefab = figure;
        instantiator->shadow = true;
        instantiator->haptic = haptic;
        // Thin limbs at running speed would slip through a step's edge.
        instantiator->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        ragdoll->character = character;
        retire->character = character;
        detail->character = character;
      }};
}

Template FigurePushVolumePart() {
  return Template{
      "PushVolume", [](GameObject& root) {
        Stepdash::CharacterModel* model = root.GetComponent<Stepdash::CharacterModel>();
        if (!model) {
          engine::Log::Warning(
              "RacerAssembly : FigurePushVolumePart : the figure has no CharacterModel");
          return;
        }
        // Set before AttachTo, which receives nothing but the model and so can find the prefab
        // only there.
        model->pushCharacterPrefab = PushVolumeTemplate();
        Stepdash::PushCharacter::AttachTo(*model);
      }};
}

Template RacerSkinsPart(const engine::Ref<VorAvod::SkinUserBase>& skins) {
  return Template{
      "Skins", [skins](GameObject& root) {
        using namespace Stepdash;
        Character* character = HubOf(root, "RacerSkinsPart");
        if (!character) return;
        auto* colors = root.AddComponent<CharacterColors>();
        character->colors = colors;
        auto* user = root.AddComponent<VorAvod::SkinUserSimple>();
        // May be an empty reference when the scene passes no skins; the racer's own skin user is
        // still created, just without a parent.
        user->parentSkinUser = skins;
        user->skins.resize(4);
        // Without a figure part on the racer the model applicator is left out, while trail and
        // interface colours below are still set up.
        if (CharacterModelInstantiator* instantiator = character->modelInstantiator.Get()) {
          // Puts the figure under this racer's own skin user, so a skin chosen for one racer does
          // not have to touch the others.
          instantiator->skinUser = user;
          auto* model = root.AddComponent<SkinItemApplicator_CharacterModel>();
          model->skinItemName = "Model";
          model->modelInstantiator = instantiator;
        }
        auto* trail = root.AddComponent<SkinItemApplicator_CharacterTrailColor>();
        trail->skinItemName = "TrailColor";
        trail->characterColors = colors;
        auto* hud = root.AddComponent<SkinItemApplicator_CharacterHUDColor>();
        hud->skinItemName = "HUDColor";
        hud->characterColors = colors;
      }};
}

Template RacerRankPart() {
  return Template{
      "Rank", [](GameObject& root) {
        Stepdash::Player* player = PlayerOf(root, "RacerRankPart");
        if (!player) return;
        // Placement, username and picture are each linked in both directions, so other code can
        // start from the Player or from the component.
        auto* placement = root.AddComponent<Stepdash::Placement>();
        placement->player = player;
        player->placement = placement;
        engine::ui::Text* label = AddRankLabel(root, placement);
        placement->textComponent = label;
        auto* paint =
            label->gameObject()->AddComponent<Stepdash::Character_Visual_CharacterColor_Text>();
        // Reads player->character as it is now, so the character part must have run before this
        // one.
        paint->character = player->character;
        paint->textComponent = label;
        auto* username = root.AddComponent<Stepdash::Username>();
        username->player = player;
        player->username = username;
        auto* picture = root.AddComponent<Stepdash::ProfilePicture>();
        picture->player = player;
        player->profilePicture = picture;
        // Comes after the username is created and linked, because the tag stores its text in that
        // component.
        GameObject* tag = AddNameTag(root, player, username);
        // The layout keeps the name just above the rank, the two as one.
        if (auto* follower = label->GetComponentInParent<Stepdash::PlacementLabel>())
          follower->nameTag = tag->GetComponent<Stepdash::Username_FollowCharacter>();
        // Names show from the start tap on.
        auto* activator = root.AddComponent<Stepdash::Activator>();
        // Two groups, of which group 0 stays empty and group 1 holds the tag. The tag thus belongs
        // to one of the two states, and nothing takes its place in the other.
        activator->activationGroups.resize(2);
        activator->activationGroups[1].objects.push_back(tag);
        root.AddComponent<Stepdash::UsernameActivator>()->activator = activator;

        // Where the leader's crown sits, on only while this racer leads.
        GameObject* anchorObject = GameObject::Create("FirstPlaceMarkerAnchor", root.transform());
        // Switched off before the component is added and its fields are filled, so the anchor is
        // not active while half wired.
        anchorObject->SetActive(false);
        auto* anchor = anchorObject->AddComponent<Stepdash::FirstPlaceMarkerAnchor>();
        anchor->player = player;
        anchor->label = label->GetComponentInParent<Stepdash::PlacementLabel>();
        if (Stepdash::PlacementLabel* labels = anchor->label.Get())
          labels->leaderCrownRoom = StandingsLook::leaderCrownHeight + 4;
        // The second Activator on this root. A lookup by type could return either one, so each
        // switching component is given its own by pointer.
        auto* leads = root.AddComponent<Stepdash::Activator>();
        leads->activationGroups.resize(2);
        leads->activationGroups[1].objects.push_back(anchorObject);
        auto* anchorSwitch = root.AddComponent<Stepdash::FirstPlaceMarkerAnchorActivator>();
        anchorSwitch->activator = leads;
        anchorSwitch->player = player;
      }};
}

Template OpponentBrainPart() {
  return Template{"OpponentBrain", [](GameObject& root) {
                    Stepdash::Player* player = PlayerOf(root, "OpponentBrainPart");
                    if (!player) return;
                    auto* ia = root.AddComponent<Stepdash::IAPlayer>();
                    ia->player = player;
                    // Without its own skin user the opponent wears the scene's skins.
                    auto* user = root.GetComponent<VorAvod::SkinUserSimple>();
                    // Each opponent draws its skills, then its colour, then its
                    // skin, as it is enabled: the components wake in this order.
                    auto* colour = root.AddComponent<Stepdash::IAPlayer_RandomColor>();
                    colour->iaPlayer = ia;
                    colour->skinUser = user;
                    auto* select = root.AddComponent<Stepdash::IASelectSkin>();
                    select->ia = ia;
                    select->skinOverride = user;
                    // An opponent aiming at a landing asks for up to its manager's
                    // fastest forward speed and widest sideways slide, beyond a
                    // finger's full stick: its falls are judged with that reach.
                    const Stepdash::IAManager* manager = Stepdash::IAManager::Instance();
                    const Stepdash::CharacterManager* tuning =
                        Stepdash::CharacterManager::Instance();
                    auto* kill = root.GetComponent<Stepdash::Character_KillInTheAir>();
                    // Without the kill component or either manager, the reach keeps its defaults.
                    // The managers are looked up when the racer is built, so they have to exist by
                    // then. The speed check also keeps the division below away from zero.
                    if (kill && manager && tuning && tuning->moveForwardSpeed > 0) {
                      // Converts a speed into a multiple of full stick. A maximum of 12 over a
                      // base speed of 8 gives 1.5, while 6 over 8 gives 0.75 and is raised to 1,
                      // so an opponent's reach is not judged shorter than a full stick's.
                      kill->maxForwardStick =
                          std::max(1.0f, manager->forwardSpeedMax / tuning->moveForwardSpeed);
                      // Already a stick value, so it needs no division, only the same lower limit
                      // of 1.
                      kill->maxSideStick = std::max(1.0f, manager->aimingSideStickMax);
                    }
                  }};
}

Template RacerBoostAndPushPart(bool pushesEveryone) {
  return Template{"BoostAndPush", [pushesEveryone](GameObject& root) {
                    Stepdash::Character* character = HubOf(root, "RacerBoostAndPushPart");
                    if (!character) return;
                    auto* boost = root.AddComponent<Stepdash::Character_Boost>();
                    boost->character = character;
                    boost->boostFxPrefab_initial = BoostBurstTemplate(false);
                    boost->boostFxPrefab_secondary = BoostBurstTemplate(true);
                    auto* push = root.AddComponent<Stepdash::Character_Push>();
                    push->character = character;
                    // The flag is the opposite of the parameter and blocks a push only when both
                    // racers carry it. The human clears it, so human and opponent can push each
                    // other; two opponents both keep it and cannot.
                    push->dontPushWhenTwoCharacterWithThisFlag = !pushesEveryone;
                    // The character gets its links back to both components here, after they have
                    // been given theirs.
                    character->boost = boost;
                    character->push = push;
                  }};
}

Template HumanSteeringPart(const engine::Ref<RorOdoriz::TouchButtonController>& controller) {
  return Template{"HumanSteering", [controller](GameObject& root) {
                    Stepdash::Player* player = PlayerOf(root, "HumanSteeringPart");
                    if (!player) return;
                    auto* human = root.AddComponent<Stepdash::HumanPlayer>();
                    human->player = player;
                    // The controller belongs to the scene and is only referred to here; the
                    // reference is copied into the callback when the part is made.
                    human->touchButtonController = controller;
                  }};
}

// Only the player's racer is heard: twenty racers' footsteps would be noise.
Template HumanSoundsPart() {
  return Template{"HumanSounds", [](GameObject& root) {
                    auto* sounds = root.AddComponent<Stepdash::Character_Sounds>();
                    // Both lookups go without a warning, so on a root without the character part
                    // these two references would be null.
                    sounds->character = root.GetComponent<Stepdash::Character>();
                    sounds->groundSensor =
                        root.GetComponent<Stepdash::CharacterBody_GroundSensor>();
                  }};
}

Template HumanRewardsPart() {
  return Template{"HumanRewards", [](GameObject& root) {
                    Stepdash::Player* player = PlayerOf(root, "HumanRewardsPart");
                    if (!player) return;
                    root.AddComponent<Stepdash::GainMoneyWhenPlacementImprove>()->player = player;
                  }};
}

// Skins follow the figure because they need its instantiator. Without a touch controller an empty
// template takes the steering's place in the list, and the racer is built with everything else.
Template HumanRacerTemplate(const RacerSceneParts& scene) {
  // The player's boosts shove opponents aside.
  return engine::ComposeTemplate(
      "HumanPlayer",
      {RacerCharacterPart(scene.groundLayer), RacerKillYPart(),
       RacerFigurePart(FigureTemplate(FigureAccessory::None), true), RacerSkinsPart(scene.skins),
       RacerRankPart(), RacerBoostAndPushPart(true), HumanRewardsPart(),
       scene.steering ? HumanSteeringPart(scene.steering) : Template{}, HumanSoundsPart()});
}

// The brain comes after the kill part, whose reach it adjusts, and after the skins, whose skin
// user it hands to the random colour and skin. The figure is the same plain one as the human's,
// but without haptics, and there are no steering, sound or reward parts.
Template OpponentRacerTemplate(const RacerSceneParts& scene) {
  // Opponents keep the push flag, so they never push one another.
  return engine::ComposeTemplate(
      "IAPlayer",
      {RacerCharacterPart(scene.groundLayer), RacerKillYPart(),
       RacerFigurePart(FigureTemplate(FigureAccessory::None), false), RacerSkinsPart(scene.skins),
       RacerRankPart(), OpponentBrainPart(), RacerBoostAndPushPart(false)});
}

}  // namespace scenes
