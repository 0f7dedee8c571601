#include "game_flow/execution_order.h"

#include "packages/virtual_camera/virtual_camera.h"
#include "packages/virtual_camera/virtual_camera_brain.h"

namespace GameFramework::ExecutionOrder {

// The packages keep their own orders; a change there must not slip a camera
// past the game's components that read where the cameras went.
static_assert(kPlacementLabel > packages::virtual_camera::VirtualCameraBrain::kExecutionOrder &&
                  kPlacementLabel > packages::virtual_camera::VirtualCamera::kExecutionOrder,
              "rank labels are placed after the cameras have followed their targets");
static_assert(kViewPathLookAhead < packages::virtual_camera::VirtualCamera::kExecutionOrder,
              "the play camera's targets move before the camera places itself on them");
static_assert(kPlacementLabelLayout > kPlacementLabel,
              "the labels are kept apart once they have all been placed");
static_assert(kCallFirstLoadGameOnLastAwake >
                  packages::virtual_camera::VirtualCameraBrain::kExecutionOrder,
              "the first load comes after every other component of the scene is created");

}  // namespace GameFramework::ExecutionOrder
