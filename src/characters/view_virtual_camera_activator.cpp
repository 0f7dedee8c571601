/*
 * Turns the game's phase hooks and the continue event into an index selected on the activator;
 * with no activator set, a selection does nothing.
 */
#include "characters/view_virtual_camera_activator.h"

#include "game_flow/continue_manager.h"
#include "presentation/activator.h"

namespace Stepdash {

void View_VirtualCameraActivator::OnAwake() {
  continue_ = engine::Subscription(GameFramework::SimpleGame::ContinueManager::onContinue,
                                   [this] { OnContinue(); });
}

void View_VirtualCameraActivator::Select(int view) {
  if (Activator* views = activator.Get()) views->SetSelectedIndex(view);
}

}  // namespace Stepdash
