#pragma once

#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// One element of the interface as a test or a tool sees it.
struct UiElement {
  /// Object names from the canvas's root down, joined by "/"
  /// ("Screens/Cover/ShopButton").
  std::string path;
  /// The engine kind it is: "Button", "Toggle", "InputField", "ScrollRect",
  /// "Text", "Image", "Canvas", "Control" (a game component takes its
  /// presses) or "Rect".
  std::string type;
  /// Rendered pixels, y up (the positions of scripted input).
  Rect rect;
  /// Where a tap on it presses: the centre of its part inside the screen
  /// and its masks.
  Vector2 centre;
  /// On screen, inside its masks, and not faded out by its groups.
  bool visible = false;
  /// A press at its centre would reach it: it takes presses or clicks, no
  /// group or control state forbids them, and nothing above it catches the
  /// press first.
  bool interactable = false;
  /// What its own label says (empty without one).
  std::string text;
  GameObject* object = nullptr;
};

/// The visible interface of the active scene, for named taps in scripted
/// input and for `--ui-tree`.
class UiTree {
 public:
  /// Every element active in the hierarchy of every canvas, canvases in
  /// drawing order, each canvas's elements parents first.
  static std::vector<UiElement> Collect();

  /// True when `path` ends with the whole names of `suffix`.
  static bool PathEndsWith(const std::string& path, const std::string& suffix);

  /// The centre of the top-most visible, interactable element whose path
  /// ends with `suffix`; false when there is none (the named-tap resolver).
  static bool TapPoint(const std::string& suffix, Vector2* centre);

  /// The elements as JSON: {"screen": {"width", "height"}, "elements": [...]}.
  static std::string ToJson(const std::vector<UiElement>& elements);

  /// Writes the current tree to `file`; false with a message when it cannot.
  static bool Write(const std::string& file, std::string* error);
};

}  // namespace engine::ui
