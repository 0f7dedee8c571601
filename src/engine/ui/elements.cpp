/*
 * Builds common interface pieces by adding components to game objects and filling in their fields.
 * Element and Stretched create the object with its rect; AddImage and AddLabel then put content on
 * it, and AddScaledCanvas prepares the root. The returned pointers let the caller adjust what was
 * added.
 */
#include "engine/ui/elements.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

// With a 1080 x 1920 reference and match 0, a screen 540 pixels wide gives a scale factor of 0.5,
// so 1080 canvas units still span its width.
Canvas* AddScaledCanvas(GameObject* go, int sortingOrder, Vector2 referenceSize,
                        float matchWidthOrHeight) {
  if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = referenceSize;
  scaler->matchWidthOrHeight = matchWidthOrHeight;
  return canvas;
}

// Adds the rect without looking for an existing one, so pass an object that has none. The middle
// pivot is what makes `centre` name the rect's centre rather than a corner.
RectTransform* AddRect(GameObject* go, Vector2 anchor, Vector2 centre, Vector2 size) {
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetAnchor(anchor);
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(centre);
  return rect;
}

GameObject* Element(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre,
                    Vector2 size) {
  GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
  AddRect(go, anchor, centre, size);
  return go;
}

GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
  go->AddComponent<RectTransform>()->SetStretch();
  return go;
}

Image* AddImage(GameObject* go, const std::shared_ptr<Sprite>& sprite, Color color,
                bool catchesPointers) {
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  // Slicing applies to a sprite's bitmap; a null sprite is accepted and leaves a rect of plain
  // colour.
  image->type = sprite ? Image::Type::Sliced : Image::Type::Simple;
  image->color = color;
  image->raycastTarget = catchesPointers;
  return image;
}

Text* AddLabel(GameObject* go, const std::string& text, int fontSize, Color color,
               const LabelOptions& options) {
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->fontStyle = options.fontStyle;
  label->alignment = options.alignment;
  label->horizontalOverflow =
      options.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  label->lineSpacing = options.lineSpacing;
  // Set for every label, whatever the options say, so fontSize is the largest size the text is
  // drawn at.
  label->shrinkToFit = true;
  label->color = color;
  return label;
}

}  // namespace engine::ui
