#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Stepdash {

/// One gem on the course: taken once, by whichever character reaches it
/// first.
class Gem : public engine::Behaviour {
 public:
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& position);
  engine::Quaternion RotationLocal() const;
  void SetRotationLocal(const engine::Quaternion& rotation);
  /// Already taken (its object goes at the end of the frame).
  bool IsPickedUp() const { return pickedUp_; }
  /// Takes the gem off the course. Answers true only for the first call, so
  /// the caller that gets true is the one who took it.
  bool NotifyPickedUp();

 private:
  bool pickedUp_ = false;
};

}  // namespace Stepdash
