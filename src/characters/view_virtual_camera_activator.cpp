#include "characters/view_virtual_camera_activator.h"

#include "presentation/activator.h"

namespace Stepdash {

void View_VirtualCameraActivator::Select(int view) {
  if (Activator* views = activator.Get()) views->SetSelectedIndex(view);
}

}  // namespace Stepdash
