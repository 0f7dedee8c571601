#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace engine::ui {
class Image;
}

namespace VorAvod {
class SkinUserBase;
}

namespace Stepdash {

/// Small helpers of the figure setup, shared with the skin system.
class CharacterModelsUtilities {
 public:
  /// The skin items that paint a figure's coloured parts.
  static inline const std::string mainColorSkinName = "MainColor";
  static inline const std::string secondaryColorSkinName = "SecondaryColor";

  /// Puts `object` and everything under it on the named layer; an unknown
  /// layer name is skipped with a warning.
  static void SetLayer_AllChildren(engine::GameObject* object, const std::string& layerName);

  /// The component of that type on `object`, added when absent.
  template <class T>
  static T* AddOrGetComponent(engine::GameObject& object) {
    bool added = false;
    return AddOrGetComponent<T>(object, added);
  }
  /// The same, telling whether it was added.
  template <class T>
  static T* AddOrGetComponent(engine::GameObject& object, bool& added) {
    if (T* existing = object.GetComponent<T>()) {
      added = false;
      return existing;
    }
    added = true;
    return object.AddComponent<T>();
  }

  /// Gives each renderer a `MaterialInstance` (remembering its designer
  /// material and colour the first time) and a colour applicator of the named
  /// item asking `skinUser`.
  static void SetSkinApplicator(const std::vector<engine::Ref<engine::Renderer>>& renderers,
                                const std::string& colorName, VorAvod::SkinUserBase* skinUser);
  /// The same for an icon's interface pictures: each gets a colour
  /// applicator of the named item asking `skinUser`.
  static void SetSkinApplicator(const std::vector<engine::Ref<engine::ui::Image>>& images,
                                const std::string& colorName, VorAvod::SkinUserBase* skinUser);
  /// Instantiates `prefab` under `parent`, at the parent's pose (the scene
  /// root's origin without a parent); null for an empty template.
  static engine::GameObject* InstantiatePrefab(const engine::Template& prefab,
                                               engine::Transform* parent);
};

}  // namespace Stepdash
