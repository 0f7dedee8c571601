#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"

namespace VorAvod {
class SkinUserBase;
}

namespace Stepdash {

class Character;
class CharacterModel;

/// Creates the racer's visible figure as a child when the racer is created,
/// and again whenever the figure template changes; the figure's root body
/// becomes the character's physical body. Templates are told apart by name.
class CharacterModelInstantiator : public engine::Behaviour {
 public:
  /// Raised after every figure setup, with the figure.
  engine::Event<CharacterModel*> afterCharacterModelSetup;
  /// The figure to show.
  engine::Template characterModelPrefab;
  /// Parent of the figure's own skin user: the racer's, so the racer's
  /// skins colour whichever figure it wears.
  engine::Ref<VorAvod::SkinUserBase> skinUser;
  engine::Ref<Character> character;
  /// The figure's shadow on.
  bool shadow = false;
  /// The figure's collision vibrations on.
  bool haptic = false;
  /// Applied to every body of the figure.
  engine::CollisionDetectionMode collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
  /// Template of the live figure.
  engine::Template currentInstancePrefab;
  /// The live figure.
  engine::Ref<CharacterModel> characterModelInstance;

  const engine::Template& CharacterModelPrefab() const { return characterModelPrefab; }
  /// A different template rebuilds the figure; the same one does nothing.
  void SetCharacterModelPrefab(const engine::Template& prefab);
  /// Replaces a figure made from another template, creates one if none
  /// exists, then sets it up and raises `afterCharacterModelSetup`.
  void UpdateModelInstance();

  void Awake() override;

 private:
  void SetupModel(CharacterModel& model);
};

}  // namespace Stepdash
