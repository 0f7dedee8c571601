/*
 * Builds a racer's jointed figure and then offers switches that act on the whole figure: shadow,
 * vibration, collision mode and kinematic state. AutoSetup drives the building. It has
 * CreateRagdoll make the bodies, the colour lists and the haptic bones, then gathers what now
 * stands in the tree, so that order matters. The switches work from the root reference and the
 * lists filled there, and have no effect while these are empty.
 */
#include "characters/character_model.h"

#include "characters/character_models_utilities.h"
#include "characters/character_move_collider.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/renderer.h"
#include "packages/ragdoll/humanoid_ragdoll.h"
#include "packages/ragdoll/ragdoll_muscles.h"
#include "presentation/collision_haptic_feedback.h"
#include "skins/skin_manager.h"

namespace Stepdash {

namespace {

template <class T>
T* AddOrGetComponent(engine::GameObject& object) {
  return CharacterModelsUtilities::AddOrGetComponent<T>(object);
}

}  // namespace

// The blob sits on the root body, where AutoSetup adds it, so before that setup there is no root
// and the call returns without effect.
void CharacterModel::EnableShadow(bool enable) {
  engine::Rigidbody* root = rigidbodyRoot.Get();
  if (!root) return;
  if (engine::BlobShadow* shadow = root->gameObject()->GetComponent<engine::BlobShadow>())
    shadow->SetEnabled(enable);
}

void CharacterModel::EnableHaptic(bool enable) {
  for (const auto& feedback : collisionHapticFeedbacks) {
    if (CollisionHapticFeedback* f = feedback.Get()) f->active = enable;
  }
}

void CharacterModel::AddCollisionHaptics(const std::vector<engine::Rigidbody*>& bones) {
  // Empties the list alone; the components stay on their bones, to be picked up again by
  // AddOrGetComponent.
  collisionHapticFeedbacks.clear();
  for (engine::Rigidbody* bone : bones) {
    if (!bone) continue;
    auto* feedback = AddOrGetComponent<CollisionHapticFeedback>(*bone->gameObject());
    // Stays silent until EnableHaptic(true), which CharacterModelInstantiator calls according to
    // its `haptic` flag.
    feedback->active = false;
    feedback->minDurationBetweenTrigger = 0.1f;
    feedback->tags.assign(partsWithHaptic_tags.begin(), partsWithHaptic_tags.end());
    collisionHapticFeedbacks.emplace_back(feedback);
  }
}

void CharacterModel::SetCollisionDetectionMode(engine::CollisionDetectionMode mode) {
  for (const auto& body : rigidbodies) {
    if (engine::Rigidbody* rb = body.Get()) rb->SetCollisionDetectionMode(mode);
  }
}

void CharacterModel::SetKinematic(bool kinematic) {
  for (const auto& body : rigidbodies) {
    if (engine::Rigidbody* rb = body.Get()) rb->SetIsKinematic(kinematic);
  }
}

void CharacterModel::CreateRagdoll() {
  engine::GameObject* target = modelToSetup.Get();
  if (!target) {
    engine::Log::Warning("CharacterModel : CreateRagdoll : no model to set up");
    return;
  }
  // Works on a copy, so the limb layer taken from the target does not overwrite the stored
  // `ragdollOptions`.
  packages::ragdoll::RagdollOptions options = ragdollOptions;
  options.limbLayer = target->layer();
  const packages::ragdoll::RagdollFigure figure =
      packages::ragdoll::BuildHumanoid(target->transform(), options);
  // Muscles make the pushed figure run upright instead of being dragged.
  AddOrGetComponent<packages::ragdoll::RagdollMuscles>(*target)->SetFigure(figure);
  mainColorRenderers.clear();
  secondaryColorRenderers.clear();
  for (engine::Renderer* r : figure.mainColorRenderers) mainColorRenderers.emplace_back(r);
  for (engine::Renderer* r : figure.secondaryColorRenderers)
    secondaryColorRenderers.emplace_back(r);
  // The trail follows the first main-coloured part; a figure without one keeps whatever was set
  // before.
  if (!figure.mainColorRenderers.empty()) trailRenderComponent = figure.mainColorRenderers.front();
  hapticBones_.clear();
  // Head maps to the head's body and any other kind to the hips' body. That fits the present list
  // of Hips and Head; a further kind in the list needs its own case here.
  for (HumanBodyBones bone : humanBodyPartsWithHaptic) {
    hapticBones_.emplace_back(figure.body(bone == HumanBodyBones::Head
                                              ? packages::ragdoll::Bone::Head
                                              : packages::ragdoll::Bone::Hips));
  }
}

// Needs `modelToSetup` and returns with a warning, changing nothing, without it. The hips' mass is
// multiplied rather than set, so the result depends on the mass the ragdoll was built with: 10
// would become about 33.8.
void CharacterModel::AutoSetup() {
  engine::GameObject* target = modelToSetup.Get();
  if (!target) {
    engine::Log::Warning("CharacterModel : AutoSetup : no model to set up");
    return;
  }
  // The figure's animation player: figures that animate (the shop's icons,
  // a future victory dance) find it set up like every other part.
  animator = AddOrGetComponent<engine::Animator>(*target);
  // Must come before the searches below, which can list just the renderers and bodies that exist
  // by then. It also fills `hapticBones_` and the colour lists used further down.
  CreateRagdoll();

  std::vector<engine::Renderer*> foundRenderers;
  target->GetComponentsInChildren<engine::Renderer>(foundRenderers, true);
  renderers.clear();
  for (engine::Renderer* r : foundRenderers) renderers.emplace_back(r);

  std::vector<engine::Rigidbody*> bodies;
  target->GetComponentsInChildren<engine::Rigidbody>(bodies, true);
  rigidbodies.clear();
  for (engine::Rigidbody* rb : bodies) rigidbodies.emplace_back(rb);
  if (!bodies.empty()) {
    // The first body found is taken as the hips, so the figure has to keep its hips ahead of the
    // limbs in search order. The move collider, the extra mass and the shadow all go to this body.
    engine::Rigidbody* root = bodies.front();
    rigidbodyRoot = root;
    engine::GameObject* rootObject = root->gameObject();
    AddOrGetComponent<Character_MoveCollider>(*rootObject)->characterModel = this;
    const int layer = engine::Layers::NameToLayer(Character_MoveCollider::kLayerName);
    // A negative number means the layer name is unknown; the root body then keeps the layer it was
    // built with.
    if (layer >= 0) rootObject->SetLayer(layer);
    collisionHapticFeedbacks.clear();
    for (engine::Rigidbody* rb : bodies) {
      rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
      // Physics steps at 50 Hz and a phone draws at 60: without this every
      // sixth frame shows the figure where it was the frame before. All
      // bones alike, or the limbs would be drawn off the hips between steps.
      rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    }
    // The driven hips outweigh the limbs, so the flailing cannot steer them.
    root->SetMass(root->mass() * hipsMassScale);
    AddOrGetComponent<engine::BlobShadow>(*rootObject);
  }
  // Comes after the blob is added, so a fresh figure starts without a shadow until
  // CharacterModelInstantiator applies its own setting.
  EnableShadow(false);
  // Our figures are humanoid: the hips and head feel the ground and the balls.
  std::vector<engine::Rigidbody*> bones;
  // An entry may be null here; AddCollisionHaptics skips those.
  for (const auto& bone : hapticBones_) bones.push_back(bone.Get());
  AddCollisionHaptics(bones);

  // The coloured parts get their own skin slots, over the racer's.
  if (!mainColorRenderers.empty() || !secondaryColorRenderers.empty()) {
    // The skin user goes on this component's own object, not on `modelToSetup`, which may be a
    // different one.
    VorAvod::SkinUserSimple* user = AddOrGetComponent<VorAvod::SkinUserSimple>(*gameObject());
    user->skins.resize(4);
    modelSkinUser = user;
  } else if (VorAvod::SkinUserSimple* user = modelSkinUser.Get()) {
    // A figure that has no coloured parts must not keep a skin user from an earlier setup. The
    // reference is cleared too, so the calls below receive null.
    engine::DestroyImmediate(user);
    modelSkinUser.Reset();
  }
  CharacterModelsUtilities::SetSkinApplicator(
      mainColorRenderers, CharacterModelsUtilities::mainColorSkinName, modelSkinUser.Get());
  CharacterModelsUtilities::SetSkinApplicator(secondaryColorRenderers,
                                              CharacterModelsUtilities::secondaryColorSkinName,
                                              modelSkinUser.Get());
}

}  // namespace Stepdash
