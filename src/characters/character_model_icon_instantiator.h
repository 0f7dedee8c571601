#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
class GameObject;
}

namespace Stepdash {

/// Shows a character skin's icon (the shop's little figure) as its only
/// child: a template of another name replaces the icon, the same name
/// keeps it.
class CharacterModelIconInstantiator : public engine::Behaviour {
 public:
  engine::Template characterModelIconPrefab;

  const engine::Template& CharacterModelIconPrefab() const { return characterModelIconPrefab; }
  void SetCharacterModelIconPrefab(const engine::Template& prefab);
  /// The live icon, or null.
  engine::GameObject* Icon() const { return icon_.Get(); }

 private:
  engine::Ref<engine::GameObject> icon_;
};

}  // namespace Stepdash
