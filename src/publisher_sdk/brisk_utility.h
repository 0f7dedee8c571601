#pragma once

#include <string>

#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

/// Creates the SDK's sub-managers. A manager type names itself with
/// `static constexpr const char* kTypeName`.
class BriskUtility {
 public:
  /// A new object named after T under `parent`, carrying a new T.
  template <class T>
  static T* CreateSubManager(engine::Transform* parent) {
    return engine::ComponentBuilderUtility::BuildComponent<T>(T::kTypeName, parent);
  }

  /// A copy of `source` under `parent`, named after T; its T, or null with a
  /// warning when the template carries none.
  template <class T>
  static T* CreateSubManager(engine::Transform* parent, const engine::Template& source) {
    if (!source) {
      BriskSDKLog::LogWarning(std::string("BriskUtility : CreateSubManager : no template for ") +
                              T::kTypeName);
      return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(source, parent);
    copy->SetName(T::kTypeName);
    T* component = copy->GetComponent<T>();
    if (!component) {
      BriskSDKLog::LogWarning(
          std::string("BriskUtility : CreateSubManager : the template carries no ") + T::kTypeName);
    }
    return component;
  }
};

}  // namespace BriskInternal
