/*
 * Passes a pad's placement to its transform and its use to an optional animator. The position is
 * in world space but the rotation is relative to the parent, so a turned parent would turn the pad
 * too.
 */
#include "course/boost_pad.h"

#include "course/boost_pad_animator.h"
#include "engine/core/transform.h"

namespace Stepdash {

engine::Vector3 BoostPad::Position() const { return transform()->position(); }
void BoostPad::SetPosition(const engine::Vector3& position) { transform()->SetPosition(position); }
engine::Quaternion BoostPad::RotationLocal() const { return transform()->localRotation(); }
void BoostPad::SetRotationLocal(const engine::Quaternion& rotation) {
  transform()->SetLocalRotation(rotation);
}

void BoostPad::NotifyUsedForBoost() {
  if (BoostPad_Animator* animator = boostPadAnimator.Get()) animator->OnBoostPadUsedForBoost();
}

}  // namespace Stepdash
