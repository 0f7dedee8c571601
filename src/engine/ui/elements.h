#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Image;
class RectTransform;
struct Sprite;

/// The few shapes every screen, pop-up and dialog is laid out with, so that
/// the game's screens, the SDK's pop-ups and the ad stand-in place an
/// element the same way.

/// Makes `go` the root of an interface (giving it a rect if it has none),
/// drawn at `sortingOrder` among the canvases and laid out for a screen of
/// `referenceSize`, scaled to the real screen by `matchWidthOrHeight`
/// (0 follows its width, 1 its height, between them halfway in log space).
Canvas* AddScaledCanvas(GameObject* go, int sortingOrder, Vector2 referenceSize,
                        float matchWidthOrHeight);

/// Gives `go` a rect anchored to one point of its parent (fractions of the
/// parent's rect) and placed by its centre, `centre` away from that point,
/// `size` big (canvas units).
RectTransform* AddRect(GameObject* go, Vector2 anchor, Vector2 centre, Vector2 size);
/// A new object `name` under `parent` (a root without one) with such a rect.
GameObject* Element(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre,
                    Vector2 size);
/// A new object `name` under `parent` (a root without one) whose rect fills
/// its parent's.
GameObject* Stretched(const char* name, GameObject* parent);

/// An image tinted `color`: sliced when it has a sprite (one small rounded
/// bitmap serves every size), a plain rect without. `catchesPointers` says
/// whether a tap on it stops there.
Image* AddImage(GameObject* go, const std::shared_ptr<Sprite>& sprite, Color color,
                bool catchesPointers);

/// How a label reads besides its text, size and colour.
struct LabelOptions {
  FontStyle fontStyle = FontStyle::Bold;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Lines break at the box's width; otherwise the text stays on one line.
  bool wrap = false;
  float lineSpacing = 1;
};

/// A label in its box that shrinks when a translation runs longer than the
/// box, instead of spilling out of it.
Text* AddLabel(GameObject* go, const std::string& text, int fontSize, Color color,
               const LabelOptions& options = {});

}  // namespace engine::ui
