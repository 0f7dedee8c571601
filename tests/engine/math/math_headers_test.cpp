/*
 * Includes the eight math headers together, so a clash between them stops the build, and checks
 * that swapping the operands of a cross product flips its direction.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {
namespace {

TEST(Vector3, CrossOfUpAndForwardIsRight) {
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::up()), Vector3::left());
}

}  // namespace
}  // namespace engine
