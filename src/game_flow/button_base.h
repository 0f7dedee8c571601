#pragma once

#include "packages/uni_ui/menu_button.h"

namespace GameFramework {

/// The small base of the game's interface buttons: the interface library's
/// button base (it finds the button on its own object and hands every
/// click to `OnClick`).
class ButtonBase : public UniUI::MenuButton {};

/// The same for toggles: every value change goes to `OnValueChange`.
class ToggleBase : public UniUI::ToggleButton {};

}  // namespace GameFramework
