/*
 * Picks one live virtual camera per frame and writes its pose, lens and noise to the real camera.
 * A changed choice records the real camera's present pose as the start of the blend, and later
 * frames advance the elapsed time towards blendTime. The target pose is read afresh each frame, so
 * a blend follows a virtual camera that is itself moving. With no output or no live camera, the
 * frame leaves the real camera as it was.
 */
#include "packages/virtual_camera/virtual_camera_brain.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "packages/virtual_camera/virtual_camera.h"

namespace packages::virtual_camera {

engine::Camera* VirtualCameraBrain::Output() const {
  if (engine::Camera* camera = outputCamera.Get()) return camera;
  return GetComponent<engine::Camera>();
}

VirtualCamera* VirtualCameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : VirtualCamera::LiveCameras()) {
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->liveSince() > best->liveSince())) {
      best = camera;
    }
  }
  return best;
}

float VirtualCameraBrain::BlendProgress() const {
  if (!blending_ || blendTime <= 0) return 1.0f;
  return engine::Mathf::Clamp01(blendElapsed_ / blendTime);
}

void VirtualCameraBrain::UpdateBrain(float a_fDeltaTime) {
  engine::Camera* camera = Output();
  if (!camera) return;
  engine::Transform* output = camera->transform();
  VirtualCamera* chosen = ChooseLive();
  if (!chosen) return;

  if (chosen != active_.Get()) {
    // A change starts from wherever the real camera is now, so a blend that
    // is cut short by another change never jumps.
    blending_ = active_.Get() != nullptr && blendTime > 0;
    // Time starts to count on the next frame, so a blend's first frame has progress 0; with a
    // blendTime of 0.8, it is 0.25 after 0.2 seconds.
    blendElapsed_ = 0;
    blendFromPosition_ = output->position();
    blendFromRotation_ = output->rotation();
    blendFromFieldOfView_ = camera->fieldOfView;
    active_ = chosen;
  } else if (blending_) {
    blendElapsed_ += a_fDeltaTime;
    if (blendElapsed_ >= blendTime) blending_ = false;
  }

  const engine::Transform* pose = chosen->transform();
  engine::Vector3 position = pose->position();
  engine::Quaternion rotation = pose->rotation();
  float fieldOfView = chosen->fieldOfView;
  if (blending_) {
    const float t = engine::Mathf::SmoothStep(0, 1, BlendProgress());
    position = engine::Vector3::Lerp(blendFromPosition_, position, t);
    rotation = engine::Quaternion::Slerp(blendFromRotation_, rotation, t);
    fieldOfView = engine::Mathf::Lerp(blendFromFieldOfView_, fieldOfView, t);
  }

  engine::Vector3 noisePosition;
  engine::Vector3 noiseRotation;
  chosen->noise.Sample(noisePosition, noiseRotation);
  // The position offset is turned into the camera's frame, and the noise turn is multiplied on the
  // right so that it acts about the camera's own axes. Only the output receives them, so noise
  // never builds up in the virtual camera's transform.
  output->SetPositionAndRotation(position + rotation * noisePosition,
                                 rotation * engine::Quaternion::Euler(noiseRotation));
  camera->fieldOfView = fieldOfView;
}

void VirtualCameraBrain::LateUpdate() { UpdateBrain(engine::Time::deltaTime()); }

}  // namespace packages::virtual_camera
