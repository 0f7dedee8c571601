#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_model.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Image;
}

namespace VorAvod {
class SkinUserSimple;
}

namespace Stepdash {

class ActivationController_Animator;

/// A character's figure as the shop shows it: a small picture of its parts
/// drawn in the interface, on the icon's root. Like the racer's figure it
/// is coloured by the skins through "MainColor" and "SecondaryColor", and
/// `AutoSetup()` prepares a template of it.
class CharacterModelIcon : public engine::Behaviour {
 public:
  /// Parts an icon leaves out (the figure is shown from the waist up).
  static constexpr std::array<HumanBodyBones, 4> humanBodyPartsToHideInIcon{
      HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightUpperLeg, HumanBodyBones::LeftHand,
      HumanBodyBones::RightHand};

  /// The object whose tree `AutoSetup` prepares.
  engine::Ref<engine::GameObject> modelToSetup;
  /// Pictures painted with the "MainColor" item.
  std::vector<engine::Ref<engine::ui::Image>> mainColorRenderers;
  /// Pictures painted with the "SecondaryColor" item.
  std::vector<engine::Ref<engine::ui::Image>> secondaryColorRenderers;
  /// The icon's animation set.
  std::shared_ptr<engine::AnimatorController> animatorController;
  engine::Ref<engine::Animator> animator;
  /// Lets an activator start the icon's animation (its active trigger).
  engine::Ref<ActivationController_Animator> animatorActivationController;
  /// The icon's own skin slots (four empty layers over its instantiator's).
  engine::Ref<VorAvod::SkinUserSimple> modelIconSkinUser;

  /// The name of a bone's part under `modelToSetup` ("LeftHand", ...).
  static const char* BoneName(HumanBodyBones bone);

  /// Prepares the icon under `modelToSetup`: every object on the layer
  /// "SpecificUI", the animation player with `animatorController` and an
  /// activation controller that fires its active trigger without switching
  /// the icon off, the parts of `humanBodyPartsToHideInIcon` shrunk away,
  /// and the coloured parts given their skin slots and colour applicators.
  void AutoSetup();
};

}  // namespace Stepdash
