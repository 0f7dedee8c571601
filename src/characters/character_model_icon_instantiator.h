#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
class GameObject;
}

namespace VorAvod {
class SkinUserBase;
}

namespace Stepdash {

class Activator;
class CharacterModelIcon;

/// Shows a character skin's icon (the shop's little figure) as its only
/// child: a template of another name replaces the icon, the same name
/// keeps it. An icon with its own skin slots takes its colours from
/// `skinUser`; with an `animationActivator`, that activator's index 1
/// starts the icon's animation.
class CharacterModelIconInstantiator : public engine::Behaviour {
 public:
  /// Raised after every icon setup, with the icon (null for an icon
  /// template without a `CharacterModelIcon`).
  engine::Event<CharacterModelIcon*> afterCharacterModelSetup;
  engine::Template characterModelIconPrefab;
  /// Parent of the icon's own skin slots.
  engine::Ref<VorAvod::SkinUserBase> skinUser;
  /// Its index 1 animates the icon.
  engine::Ref<Activator> animationActivator;
  engine::Ref<CharacterModelIcon> characterModelIconInstance;

  const engine::Template& CharacterModelIconPrefab() const { return characterModelIconPrefab; }
  void SetCharacterModelIconPrefab(const engine::Template& prefab);
  /// The live icon, or null.
  engine::GameObject* Icon() const { return icon_.Get(); }

 private:
  void SetUpIcon();

  engine::Ref<engine::GameObject> icon_;
};

}  // namespace Stepdash
