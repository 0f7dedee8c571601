#include "presentation/application_quit_on_back_button.h"

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/input/back_key.h"
#include "engine/input/input.h"

namespace Stepdash {

void ApplicationQuitOnBackButton::Update() {
  const bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
                    engine::Input::GetPadButtonDown(engine::PadButton::Back);
  if (!back) return;
  // An open panel (options, shop, privacy) or a name being typed takes the
  // key first: Back closes it and the game stays.
  if (engine::BackKey::Take()) return;
  engine::Log::Info("ApplicationQuitOnBackButton : Quit");
  engine::Engine::MoveTaskToBack();
}

}  // namespace Stepdash
