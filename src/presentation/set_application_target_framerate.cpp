/*
 * Sets the target frame rate on waking from `Quality::LowEnd()`, so a tier changed afterwards has
 * no effect here.
 */
#include "presentation/set_application_target_framerate.h"

#include "engine/input/screen.h"
#include "presentation/quality.h"

namespace Stepdash {

void SetApplicationTargetFramerate::Awake() {
  engine::Screen::SetTargetFrameRate(Quality::LowEnd() ? lowEndTargetFramerate
                                                       : highEndTargetFramerate);
}

}  // namespace Stepdash
