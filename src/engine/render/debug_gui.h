#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

/// Immediate-mode widgets on the debug overlay for code above the engine,
/// which never sees the overlay's own library. Places and sizes are in
/// rendered screen pixels (what Screen::width/height measure) from the top
/// left corner; the overlay draws at the window's resolution and scales
/// them. Every call but `onBuild` is valid only while `onBuild` is raised.
namespace DebugGui {

/// Raised while the overlay builds its frame: only while it is shown (F3).
Event<>& onBuild();

/// Text straight onto the screen, unclipped, its top-left corner at
/// `topLeft`, `size` pixels high.
void Label(std::string_view text, Vector2 topLeft, float size, Color color);

/// A movable panel of the widgets that follow, first placed at `topLeft`,
/// its text `textSize` pixels high, at most `maxWidth` pixels wide (longer
/// lines wrap). False while it is folded; call `EndPanel` either way.
bool BeginPanel(const char* title, Vector2 topLeft, float textSize, float maxWidth);
void EndPanel();
/// A line of text, wrapped at the panel's width.
void Text(std::string_view text);
/// True in the frame the box was clicked (`value` already flipped).
bool Checkbox(const char* label, bool* value);
/// True in the frame the button was clicked.
bool Button(const char* label);

}  // namespace DebugGui
}  // namespace engine
