#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Graphic;
class RectTransform;
struct Sprite;
}  // namespace engine::ui

namespace Stepdash {

/// Every frame after the updates, gives `slave` (the interface renderer on
/// its own object when not set) the colour of `master`, so a part follows
/// another's tint and fade.
class CanvasRendererSlave : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Graphic> master;
  engine::Ref<engine::ui::Graphic> slave;

  void Awake() override;
  void LateUpdate() override;
};

/// Scales an image so that its sprite's rounded corners keep their shape on
/// a parent rectangle of any proportion.
class RoundedSquareImage : public engine::Behaviour {
 public:
  std::shared_ptr<engine::ui::Sprite> sprite;
  /// Its own rectangle (found on its object when empty).
  engine::Ref<engine::ui::RectTransform> rectTransform;
  engine::Ref<engine::ui::RectTransform> parentRectTransform;
  float roundedScale = 1;

  void Awake() override;
  /// Nothing without a sprite or a parent rectangle, or with a zero side.
  void UpdateScale();
};

/// Shrinks its object on screens narrower than the reference proportion
/// (9:16 by default), so a layout made for it still fits; a wider screen
/// leaves it at 1.
class ScaleToMatchInferiorRatio : public engine::Behaviour {
 public:
  int referenceWidth = 9;
  int referenceHeight = 16;
  bool updateEachFrame = false;

  void Awake() override;
  void Update() override;
  /// The scale for a screen of that size: min(1, screen ratio / reference ratio).
  static float ScaleFor(int screenWidth, int screenHeight, int referenceWidth, int referenceHeight);

 private:
  void Apply();
};

/// Every frame after the updates: the controlled transform (its own when
/// not set) has the same `scale` on all three axes.
class UniformScale : public engine::Behaviour {
 public:
  float scale = 1;
  engine::Ref<engine::Transform> controlledTransform;

  void LateUpdate() override;
};

/// The same with one scale across (x and z) and one for the height (y).
class UniformPlanarAndHeightScale : public engine::Behaviour {
 public:
  float planarScale = 1;
  float heightScale = 1;
  engine::Ref<engine::Transform> controlledTransform;

  void LateUpdate() override;
};

/// Puts its object back where it was created (local position, rotation and
/// scale) whenever it is switched off, so an animation cut short never
/// leaves it moved for the next showing.
class ResetTransformToInitialValuesOnDisable : public engine::Behaviour {
 public:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Vector3 position_;
  engine::Quaternion rotation_;
  engine::Vector3 scale_{1, 1, 1};
};

}  // namespace Stepdash
