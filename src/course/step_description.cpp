/*
 * Works out a step's corner points, box centre, size and rotation from the middle of its top back
 * edge.
 */
#include "course/step_description.h"

namespace Stepdash {

using engine::Vector3;

StepDescription::StepDescription(Vector3 topBackCenterValue, Vector3 forwardValue, Vector3 upValue,
                                 float length, float width, float height, float curvature)
    : curvatureInDegree(curvature),
      topBackCenter(topBackCenterValue),
      forward(forwardValue),
      up(upValue) {
  // Neither axis is normalised here, so the box matches length and height only for unit vectors.
  // Up (0,1,0) and forward (0,0,1) give right (1,0,0).
  right = Vector3::Cross(up, forward);
  topFrontCenter = topBackCenter + forward * length;
  bottomFrontCenter = topFrontCenter - up * height;
  center = topBackCenter + forward * length * 0.5f - up * height * 0.5f;
  // Width first, length last: the box's local z runs along the path.
  size = Vector3(width, height, length);
  rotation = engine::Quaternion::LookRotation(forward, up);
}

}  // namespace Stepdash
