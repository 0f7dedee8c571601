/*
 * Lengthens the camera brain's blend time while reduced motion is on. Start remembers the brain's
 * own time before the first Apply, and each later change starts from that value, so repeated
 * switching cannot pile up.
 */
#include "characters/view_comfort_camera_blend.h"

#include <algorithm>

#include "packages/virtual_camera/virtual_camera.h"
#include "packages/virtual_camera/virtual_camera_brain.h"
#include "presentation/comfort_options.h"

namespace Stepdash {

void View_ComfortCameraBlend::Start() {
  if (auto* target = brain.Get()) ownBlendTime_ = target->blendTime;
  change_ = engine::Subscription(ComfortOptions::onChange, [this] { Apply(); });
  Apply();
}

void View_ComfortCameraBlend::Apply() {
  auto* target = brain.Get();
  if (!target || ownBlendTime_ < 0) return;
  // Never shortens a blend: with 1.6 for reduced motion, an own time of 0.5 becomes 1.6, while 2
  // stays 2.
  target->blendTime = ComfortOptions::ReducedMotion()
                          ? std::max(ownBlendTime_, reducedMotionBlendTime)
                          : ownBlendTime_;
}

}  // namespace Stepdash
