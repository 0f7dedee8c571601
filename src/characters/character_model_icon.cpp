/*
 * Turns a tree of interface parts into a shop icon: layer, animation, hidden parts and colours. To
 * hide a part, BoneName gives the object name for a bone, FindInTree looks it up and the part
 * found is scaled to zero. The colour lists are read here but not filled, so they must be complete
 * before AutoSetup runs, unlike those of CharacterModel, which its own setup fills.
 */
#include "characters/character_model_icon.h"

#include "characters/character_models_utilities.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "presentation/activation_controller_animator.h"
#include "skins/skin_manager.h"

namespace Stepdash {

// These strings are compared exactly with object names in the icon's tree, so renaming a part
// there without changing its entry here leaves that part visible.
const char* CharacterModelIcon::BoneName(HumanBodyBones bone) {
  switch (bone) {
    case HumanBodyBones::Hips:
      return "Hips";
    case HumanBodyBones::Spine:
      return "Spine";
    case HumanBodyBones::Chest:
      return "Chest";
    case HumanBodyBones::Head:
      return "Head";
    case HumanBodyBones::LeftUpperLeg:
      return "LeftUpperLeg";
    case HumanBodyBones::RightUpperLeg:
      return "RightUpperLeg";
    case HumanBodyBones::LeftHand:
      return "LeftHand";
    case HumanBodyBones::RightHand:
      return "RightHand";
  }
  return "";
}

namespace {

// Searches depth first, testing an object before its children. If two parts share a name, the one
// in the earlier branch wins; null means that no part matched.
engine::Transform* FindInTree(engine::Transform* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->gameObject()->name() == name) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    if (engine::Transform* found = FindInTree(root->GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

void CharacterModelIcon::AutoSetup() {
  engine::GameObject* target = modelToSetup.Get();
  if (!target) {
    engine::Log::Warning("CharacterModelIcon : AutoSetup : no model to set up");
    return;
  }
  CharacterModelsUtilities::SetLayer_AllChildren(target, "SpecificUI");
  // Our animators play whether or not the picture is seen, as an icon must.
  engine::Animator* player = CharacterModelsUtilities::AddOrGetComponent<engine::Animator>(*target);
  player->SetController(animatorController);
  animator = player;
  auto* activation =
      CharacterModelsUtilities::AddOrGetComponent<ActivationController_Animator>(*target);
  activation->animator = player;
  activation->controlObjectActivation = false;
  activation->useActiveTrigger = true;
  // CharacterModelIconInstantiator reads this reference to put the controller into its activator's
  // group 1.
  animatorActivationController = activation;
  // A figure drawn in parts is humanoid: its parts carry the bones' names.
  for (HumanBodyBones bone : humanBodyPartsToHideInIcon) {
    // A missing part is skipped without a warning. Zero scale carries down to the children, so
    // shrinking an upper leg also hides whatever hangs below it, while the objects themselves stay
    // in the tree.
    if (engine::Transform* part = FindInTree(target->transform(), BoneName(bone)))
      part->SetLocalScale(engine::Vector3::zero());
  }
  if (!mainColorRenderers.empty() || !secondaryColorRenderers.empty()) {
    auto* user =
        CharacterModelsUtilities::AddOrGetComponent<VorAvod::SkinUserSimple>(*gameObject());
    // Four slots belong to the icon itself; CharacterModelIconInstantiator later links them to a
    // parent skin user when it has one.
    user->skins.resize(4);
    modelIconSkinUser = user;
  } else if (VorAvod::SkinUserSimple* user = modelIconSkinUser.Get()) {
    // Without coloured parts the icon drops its earlier skin user, and the calls below get empty
    // lists and null.
    engine::DestroyImmediate(user);
    modelIconSkinUser.Reset();
  }
  CharacterModelsUtilities::SetSkinApplicator(
      mainColorRenderers, CharacterModelsUtilities::mainColorSkinName, modelIconSkinUser.Get());
  CharacterModelsUtilities::SetSkinApplicator(secondaryColorRenderers,
                                              CharacterModelsUtilities::secondaryColorSkinName,
                                              modelIconSkinUser.Get());
  // An interface picture neither casts nor receives shadows: nothing to switch.
}

}  // namespace Stepdash
