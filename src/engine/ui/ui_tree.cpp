/*
 * Lists the laid-out interface as flat elements with path, type, rect, visibility and whether a
 * press would reach them, then searches that list for a tap point or writes it as JSON. Collect
 * lays the interface out first and walks each outermost canvas depth first, handing clip and alpha
 * down from parent to child. The resulting order, parents before children and lower canvases
 * before higher ones, is what TapPoint relies on when it searches backwards.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// Below this a group has faded its branch out of sight.
constexpr float kVisibleAlpha = 0.01f;

// What a parent hands down. Each Walk call changes its own copy, so siblings do not affect one
// another.
struct Context {
  std::string path;
  Rect rect;
  Rect clip;
  float alpha = 1;
};

// Rects that do not meet give a zero size, never a negative one: x spans 0..10 and 20..30 give x0
// = 20, x1 = 10, and the outer max makes the width 0.
Rect Overlap(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

template <class T>
bool Has(const GameObject* go) {
  const T* c = go->GetComponent<T>();
  return c && c->isActiveAndEnabled();
}

bool TakesPresses(GameObject* go) {
  return ExecuteEvents::HasHandler<IPointerDownHandler>(go) ||
         ExecuteEvents::HasHandler<IPointerClickHandler>(go);
}

const char* TypeOf(GameObject* go) {
  // The most telling kind first: a button also has its image.
  if (Has<InputField>(go)) return "InputField";
  if (Has<Toggle>(go)) return "Toggle";
  if (Has<Button>(go)) return "Button";
  if (Has<ScrollRect>(go)) return "ScrollRect";
  if (TakesPresses(go)) return "Control";
  if (Has<Text>(go)) return "Text";
  if (Has<Image>(go)) return "Image";
  if (Has<Canvas>(go)) return "Canvas";
  return "Rect";
}

// Where the interface would send a press at `point`: the first down
// handler up from the top-most target, else the first click handler.
GameObject* PressTargetAt(UiSystem& ui, Vector2 point) {
  // A raycast lays out again if the interface was marked stale, so this follows the same path as a
  // real press.
  Graphic* hit = ui.Raycast(point);
  if (!hit) return nullptr;
  if (GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit->gameObject()))
    return down;
  return ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit->gameObject());
}

void Walk(GameObject* go, const Context& parent, bool isRoot, UiSystem& ui,
          std::vector<UiElement>& out) {
  if (go->isDestroyed() || !go->activeInHierarchy()) return;
  Context me = parent;
  me.path = isRoot ? go->name() : parent.path + "/" + go->name();
  // Without a rect transform an object fills its parent, as the layout has it.
  if (const auto* rt = go->GetComponent<RectTransform>(); rt && !isRoot) me.rect = rt->worldRect();
  // Nested groups multiply: 0.1 inside 0.05 gives 0.005, which is under kVisibleAlpha, so the
  // branch counts as hidden.
  if (const auto* group = go->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled())
    me.alpha = group->ignoreParentGroups ? group->alpha : me.alpha * group->alpha;

  UiElement element;
  element.path = me.path;
  element.type = TypeOf(go);
  element.rect = me.rect;
  element.object = go;
  // The centre is taken from the part left after clipping, so a tap there lands on screen. An
  // element spanning x -50..150 is shown from 0 to 150 and gets 75, not 50.
  const Rect shown = Overlap(me.rect, me.clip);
  element.centre = shown.center();
  element.visible = me.alpha > kVisibleAlpha && shown.width > 0 && shown.height > 0;
  // Being able to take presses is not enough: the hit test at the centre must resolve to this very
  // object. A control covered there by another raycast target, or by a child that handles presses
  // itself, is not interactable.
  if (element.visible && TakesPresses(go)) {
    const auto* control = go->GetComponent<Selectable>();
    element.interactable =
        (!control || control->IsInteractable()) && PressTargetAt(ui, element.centre) == go;
  }
  if (const auto* label = go->GetComponent<Text>()) element.text = label->text;
  out.push_back(std::move(element));

  // Narrowed only after the element itself is recorded, so a mask clips its descendants and not
  // its own entry.
  if (Has<RectMask2D>(go)) me.clip = Overlap(me.clip, me.rect);
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i)->gameObject(), me, false, ui, out);
}

}  // namespace

std::vector<UiElement> UiTree::Collect() {
  std::vector<UiElement> out;
  UiSystem* ui = Scene::Active().FindSystem<UiSystem>();
  if (!ui) return out;
  // Must come before RootCanvases and Walk: the layout decides which canvases are nested and sets
  // the world rects read below.
  ui->ForceLayout();
  std::vector<Canvas*> canvases;
  ui->RootCanvases(canvases);
  const Rect screen(0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height()));
  for (Canvas* canvas : canvases) {
    Context root;
    root.rect = screen;
    root.clip = screen;
    Walk(canvas->gameObject(), root, true, *ui, out);
  }
  return out;
}

bool UiTree::PathEndsWith(const std::string& path, const std::string& suffix) {
  if (suffix.empty() || suffix.size() > path.size()) return false;
  if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  // The match must start at a whole name: "Play" fits "Menu/Play", where index 4 is '/', but not
  // "Menu/AutoPlay", where index 8 is 'o'.
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

// Leaves `centre` untouched when it returns false; on success it is written without a null check,
// so callers must pass a valid pointer.
bool UiTree::TapPoint(const std::string& suffix, Vector2* centre) {
  const std::vector<UiElement> elements = Collect();
  // Later canvases and later siblings draw on top: search from the top.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->interactable || !PathEndsWith(it->path, suffix)) continue;
    *centre = it->centre;
    return true;
  }
  return false;
}

std::string UiTree::ToJson(const std::vector<UiElement>& elements) {
  // A label the game built from outside text may hold broken UTF-8.
  const auto dump = [](const nlohmann::ordered_json& value) {
    // The replace handler substitutes bad bytes, where the library's default would throw. Indent
    // -1 keeps each value on one line.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  nlohmann::ordered_json screen;
  screen["width"] = Screen::width();
  screen["height"] = Screen::height();
  // One element a line, so a tree reads and diffs well.
  std::string out = "{\"screen\": " + dump(screen) + ",\n \"elements\": [";
  for (size_t i = 0; i < elements.size(); ++i) {
    const UiElement& e = elements[i];
    nlohmann::ordered_json item;
    item["path"] = e.path;
    item["type"] = e.type;
    item["rect"] = {
        {"x", e.rect.x}, {"y", e.rect.y}, {"width", e.rect.width}, {"height", e.rect.height}};
    item["visible"] = e.visible;
    item["interactable"] = e.interactable;
    item["text"] = e.text;
    out += (i == 0 ? "\n  " : ",\n  ") + dump(item);
  }
  out += "\n ]}";
  return out;
}

bool UiTree::Write(const std::string& file, std::string* error) {
  std::ofstream out(file);
  if (out) {
    out << ToJson(Collect()) << "\n";
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    out.close();
  }
  if (!out) {
    if (error) *error = "cannot write '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace engine::ui
