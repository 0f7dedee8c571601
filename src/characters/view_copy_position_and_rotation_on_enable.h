#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace Stepdash {

/// Each time it is enabled, puts `slave` where `master` is, turned the same
/// way: an end view that starts from the play view's pose.
class View_CopyPositionAndRotationOnEnable : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> master;
  engine::Ref<engine::Transform> slave;

  void OnEnable() override;
};

/// Each time it is enabled, turns `slave` the way `master` is turned.
class View_CopyRotationOnEnable : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> master;
  engine::Ref<engine::Transform> slave;

  void OnEnable() override;
};

}  // namespace Stepdash
