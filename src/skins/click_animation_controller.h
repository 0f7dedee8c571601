#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Image;
}

namespace Stepdash {

class Activator;
class SkinSelectorsSpawner;

/// Turns the two values a tap effect's animation drives into its look:
/// shown while `opacity` > 0, faded by it, sized by `scale`.
class ClickAnimationController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> clickObject;
  engine::Ref<engine::ui::Image> clickImage;
  float scale = 1;
  float opacity = 1;

  void Awake() override;
  void LateUpdate() override;
};

/// Lets animations drive `scale` and `opacity` ("ClickAnimationController");
/// call it before an animator that drives them binds its clips.
void RegisterClickAnimationBindings();

/// The pointing hand of the shop's hint: its pivots follow this object.
class ClickAnimationController_Hand : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> movePivot;
  engine::Ref<engine::Transform> scalePivot;
  float scale = 1;

  void LateUpdate() override;
};

/// A tap effect goes away with the shop screen that shows it.
class DestroyUnlockClickFxOnDisable : public engine::Behaviour {
 public:
  void OnDisable() override;
};

/// Lights the notification (activator index 1) when some locked skin can be
/// paid in full from its wallet; checked once each time it is enabled.
class ActivateCharacterSkinAvailableNotification : public engine::Behaviour {
 public:
  engine::Ref<Activator> activator;
  engine::Ref<SkinSelectorsSpawner> skinSelectorsSpawner;
  bool firstUpdateAfterEnable = false;

  bool IsSkinAvailable() const;

  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace Stepdash
