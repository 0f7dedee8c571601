#include "engine/ui/ui_system.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace engine::ui {
namespace {

constexpr int kMousePointerId = -1;
// The mouse hovering between presses while it also acts as finger 0.
constexpr int kMouseHoverId = -2;
// Deeper interface trees than this get enter and exit only for their upper part.
constexpr size_t kMaxHoverDepth = 64;

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// An enabled canvas on the object (its components told by their kind bits:
// every canvas of the race's labels asks this of each of its ancestors, in
// every layout).
bool HasEnabledCanvas(const GameObject* go) {
  for (const auto& component : go->components()) {
    if ((component->kindBits() & kUiCanvas) && !component->isDestroyed() &&
        component->isActiveAndEnabled())
      return true;
  }
  return false;
}

GameObject* ParentOf(GameObject* go) {
  Transform* parent = go ? go->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

struct Frame {
  Rect rect;  // own rect, local units around the pivot
  Vector2 origin;
  Vector2 scale{1, 1};
  Rect clip;
  float alpha = 1;
  bool blocks = true;
};

struct GraphicEntry {
  Graphic* graphic;
  Ref<Graphic> ref;
};

struct CanvasEntry {
  Canvas* canvas = nullptr;
  Ref<Canvas> ref;
  bool nested = false;
  std::vector<GraphicEntry> graphics;
};

struct PointerSlot {
  int pointerId = 0;
  bool active = false;
  bool seen = false;
  PointerEventData data;
};

}  // namespace

struct UiSystem::Impl {
  UiSystem& owner;
  std::vector<CanvasEntry> canvases;
  std::vector<CanvasEntry*> sorted;
  std::vector<PointerSlot> pointers;
  Ref<GameObject> selected;
  // Things may have moved since the last layout (Update ran): the first hit
  // test of the frame lays out before it looks.
  bool stale = true;
  uint64_t layouts = 0;

  explicit Impl(UiSystem& owner) : owner(owner) {
    canvases.reserve(8);
    sorted.reserve(8);
    pointers.reserve(10);
  }

  void Visit(GameObject* go, const Frame& parent, bool isRoot, CanvasEntry& entry);
  void Layout();
  void SortCanvases();

  // One pointer's events; the slot keeps what it pressed, drags and hovers.
  PointerSlot& SlotFor(int pointerId);
  GameObject* HitAt(Vector2 position, bool asDrawn = false);
  // Enter and exit only, no presses; no position hovers nothing.
  Graphic* RaycastAsLaidOut(Vector2 renderPixel);
  void Hover(PointerSlot& slot, std::optional<Vector2> position);
  void Press(PointerSlot& slot, Vector2 position);
  void Move(PointerSlot& slot, Vector2 position);
  void Release(PointerSlot& slot, Vector2 position, bool canceled, bool keepHover);
};

void UiSystem::Impl::Visit(GameObject* go, const Frame& parent, bool isRoot, CanvasEntry& entry) {
  if (go->isDestroyed() || !go->activeInHierarchy()) return;
  RectTransform* rt = nullptr;
  CanvasGroup* group = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  bool masks = false;
  bool anyGraphic = false;
  for (const auto& component : go->components()) {
    Component* c = component.get();
    const uint8_t kind = c->kindBits();
    if (kind == 0 || c->isDestroyed()) continue;
    // Each kind is a single-inheritance chain down from Component, so the
    // bit makes the static cast safe.
    if ((kind & kUiRectTransform) && !rt) rt = static_cast<RectTransform*>(c);
    if ((kind & kUiCanvasGroup) && c->isActiveAndEnabled()) group = static_cast<CanvasGroup*>(c);
    if ((kind & kUiRectMask) && c->isActiveAndEnabled()) masks = true;
    if ((kind & kUiLayoutGroup) && c->isActiveAndEnabled())
      layoutGroup = static_cast<LayoutGroup*>(c);
    if (kind & kUiGraphic) anyGraphic = true;
  }
  if (layoutGroup && rt && !isRoot) layoutGroup->FitContent(*rt);

  Frame me = parent;
  Rect world;
  if (isRoot) {
    world = Rect(me.origin + Vector2::Scale(me.scale, me.rect.min()),
                 Vector2::Scale(me.scale, me.rect.size()));
  } else {
    // Without a RectTransform an object fills its parent.
    const Vector2 anchorMin = rt ? rt->anchorMin : Vector2(0, 0);
    const Vector2 anchorMax = rt ? rt->anchorMax : Vector2(1, 1);
    const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
    const Vector2 sizeDelta = rt ? rt->sizeDelta : Vector2(0, 0);
    const Vector3& local = go->transform()->localPosition();
    const Vector3& localScale = go->transform()->localScale();
    const Rect& p = parent.rect;
    const Vector2 a0(p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y);
    const Vector2 a1(p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y);
    const Vector2 size = a1 - a0 + sizeDelta;
    const Vector2 pivotAt = a0 + Vector2::Scale(a1 - a0, pivot) + Vector2(local.x, local.y);
    me.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    me.origin = parent.origin + Vector2::Scale(parent.scale, pivotAt);
    me.scale = Vector2::Scale(parent.scale, Vector2(localScale.x, localScale.y));
    world = Rect(me.origin + Vector2::Scale(me.scale, me.rect.min()),
                 Vector2::Scale(me.scale, me.rect.size()))
                .Normalized();
  }
  if (rt) rt->SetLayoutResult(me.rect, world, me.scale, parent.scale);
  if (layoutGroup) layoutGroup->Arrange(me.rect);
  if (group) {
    me.alpha = group->ignoreParentGroups ? group->alpha : me.alpha * group->alpha;
    me.blocks =
        group->ignoreParentGroups ? group->blocksRaycasts : me.blocks && group->blocksRaycasts;
  }
  for (const auto& component : go->components()) {
    if (!anyGraphic) break;
    if (!(component->kindBits() & kUiGraphic)) continue;
    auto* g = static_cast<Graphic*>(component.get());
    if (g->isDestroyed() || !g->isActiveAndEnabled()) continue;
    g->SetLayoutResult(world, me.scale, me.clip, me.alpha, me.blocks);
    entry.graphics.push_back({g, Ref<Graphic>(g)});
  }
  if (masks) me.clip = Intersect(me.clip, world);
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i)->gameObject(), me, false, entry);
}

void UiSystem::Impl::Layout() {
  stale = false;
  ++layouts;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  for (CanvasEntry& entry : canvases) {
    entry.graphics.clear();
    Canvas* canvas = entry.ref.Get();
    entry.nested = false;
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    for (GameObject* up = ParentOf(canvas->gameObject()); up && !entry.nested; up = ParentOf(up))
      entry.nested = HasEnabledCanvas(up);
    if (entry.nested) continue;
    const float s = canvas->scaleFactor();
    const auto* rt = canvas->GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
    const Vector2 size(width / s, height / s);
    Frame root;
    root.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    root.origin = Vector2(pivot.x * width, pivot.y * height);
    root.scale = Vector2(s, s);
    root.clip = Rect(0, 0, width, height);
    Visit(canvas->gameObject(), root, true, entry);
  }
}

void UiSystem::Impl::SortCanvases() {
  sorted.clear();
  for (CanvasEntry& entry : canvases) {
    if (entry.ref && !entry.nested) sorted.push_back(&entry);
  }
  // Few canvases; an insertion sort is stable and allocates nothing.
  for (size_t i = 1; i < sorted.size(); ++i) {
    for (size_t j = i;
         j > 0 && sorted[j - 1]->canvas->sortingOrder > sorted[j]->canvas->sortingOrder; --j)
      std::swap(sorted[j - 1], sorted[j]);
  }
}

// Scripted named taps ask the interface where an element is, whatever host
// runs the frames.
UiSystem::UiSystem() : impl_(std::make_unique<Impl>(*this)) {
  ScriptedInput::SetTapResolver(&UiTree::TapPoint);
}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Current() { return Scene::Active().System<UiSystem>(); }

void UiSystem::AddCanvas(Canvas* canvas) {
  for (const CanvasEntry& entry : impl_->canvases) {
    if (entry.canvas == canvas) return;
  }
  CanvasEntry entry;
  entry.canvas = canvas;
  entry.ref = canvas;
  entry.graphics.reserve(64);
  impl_->canvases.push_back(std::move(entry));
  impl_->sorted.clear();
  impl_->stale = true;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(impl_->canvases, [canvas](const CanvasEntry& e) { return e.canvas == canvas; });
  impl_->sorted.clear();
}

void UiSystem::ForceLayout() { impl_->Layout(); }

uint64_t UiSystem::layoutCount() const { return impl_->layouts; }

void UiSystem::MarkLayoutForRebuild(RectTransform& /*rect*/) { impl_->stale = true; }

void UiSystem::RootCanvases(std::vector<Canvas*>& out) {
  impl_->SortCanvases();
  out.clear();
  for (const CanvasEntry* entry : impl_->sorted) {
    if (Canvas* canvas = entry->ref.Get()) out.push_back(canvas);
  }
}

Graphic* UiSystem::Raycast(Vector2 renderPixel) {
  if (impl_->stale) impl_->Layout();
  return impl_->RaycastAsLaidOut(renderPixel);
}

Graphic* UiSystem::Impl::RaycastAsLaidOut(Vector2 renderPixel) {
  SortCanvases();
  for (size_t c = sorted.size(); c-- > 0;) {
    const auto& graphics = sorted[c]->graphics;
    for (size_t i = graphics.size(); i-- > 0;) {
      Graphic* g = graphics[i].ref.Get();
      if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || g->blockedByGroup()) continue;
      if (g->clipRect().Contains(renderPixel) && g->worldRect().Contains(renderPixel)) return g;
    }
  }
  return nullptr;
}

GameObject* UiSystem::selectedObject() const { return impl_->selected.Get(); }

void UiSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = impl_->selected.Get();
  if (old == object) return;
  impl_->selected = object;
  if (old)
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (object)
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

namespace {

// Collects an object and its ancestors, nearest first.
size_t Chain(GameObject* go, std::array<Ref<GameObject>, kMaxHoverDepth>& out) {
  size_t n = 0;
  for (; go && n < out.size(); go = ParentOf(go)) out[n++] = go;
  return n;
}

bool InChain(const std::array<Ref<GameObject>, kMaxHoverDepth>& chain, size_t n,
             const Ref<GameObject>& go) {
  for (size_t i = 0; i < n; ++i) {
    if (chain[i] == go) return true;
  }
  return false;
}

// Exit for what the pointer left, enter for what it reached; the common
// ancestors hear nothing, so a panel does not flicker as a finger crosses
// its buttons.
void UpdateHover(PointerEventData& data, GameObject* now) {
  GameObject* old = data.pointerEnter.Get();
  if (old == now) return;
  std::array<Ref<GameObject>, kMaxHoverDepth> oldChain;
  std::array<Ref<GameObject>, kMaxHoverDepth> newChain;
  const size_t oldCount = Chain(old, oldChain);
  const size_t newCount = Chain(now, newChain);
  data.pointerEnter = now;
  for (size_t i = 0; i < oldCount; ++i) {
    if (InChain(newChain, newCount, oldChain[i])) break;
    ExecuteEvents::Execute<IPointerExitHandler>(
        oldChain[i].Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  for (size_t i = 0; i < newCount; ++i) {
    if (InChain(oldChain, oldCount, newChain[i])) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(
        newChain[i].Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

}  // namespace

void UiSystem::Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
  // Laid out only if a pointer needs a hit test before the frame is drawn: a
  // frame without touches lays out once, in PreRender.
  impl_->stale = true;
}

void UiSystem::RoutePointers() {
  for (PointerSlot& slot : impl_->pointers) slot.seen = false;
  // The mouse presses as finger 0; between presses it still hovers, so
  // buttons light up under it on the desktop. While any finger is down the
  // fingers alone speak (the hover leaves first), or a control would hear
  // two pointers.
  if (Input::simulateTouchWithMouse && Input::touchCount() > 0) {
    PointerSlot& slot = impl_->SlotFor(kMouseHoverId);
    slot.seen = true;
    slot.active = false;
    impl_->Hover(slot, std::nullopt);
  }
  RouteTouches();
  if (!Input::simulateTouchWithMouse) {
    RouteMouse();
  } else if (Input::touchCount() == 0) {
    PointerSlot& slot = impl_->SlotFor(kMouseHoverId);
    slot.seen = true;
    slot.active = true;
    impl_->Hover(slot, Input::mousePosition());
  }
  // A pointer that vanished without an end (input reset, scene switch) is cancelled.
  for (PointerSlot& slot : impl_->pointers) {
    if (slot.active && !slot.seen) impl_->Release(slot, slot.data.position, true, false);
  }
}

void UiSystem::RouteTouches() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    PointerSlot& slot = impl_->SlotFor(touch.fingerId);
    slot.seen = true;
    switch (touch.phase) {
      case TouchPhase::Began:
        impl_->Press(slot, touch.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // A finger already down when the interface first saw it (held over a
        // scene load) hovers but presses nothing.
        if (!slot.active) {
          slot.active = true;
          slot.data = PointerEventData{};
          slot.data.pointerId = touch.fingerId;
          slot.data.position = touch.position;
        }
        impl_->Move(slot, touch.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (slot.active)
          impl_->Release(slot, touch.position, touch.phase == TouchPhase::Canceled, false);
        break;
    }
  }
}

void UiSystem::RouteMouse() {
  PointerSlot& slot = impl_->SlotFor(kMousePointerId);
  slot.seen = true;
  const Vector2 at = Input::mousePosition();
  const bool wasPressed = slot.active && slot.data.rawPointerPress;
  if (Input::GetMouseButtonDown(0)) {
    impl_->Press(slot, at);
  } else if (Input::GetMouseButtonUp(0)) {
    impl_->Release(slot, at, false, true);
  } else {
    slot.active = true;
    if (wasPressed || slot.data.pointerDrag) {
      impl_->Move(slot, at);
    } else {
      impl_->Hover(slot, at);
    }
  }
}

PointerSlot& UiSystem::Impl::SlotFor(int pointerId) {
  for (PointerSlot& slot : pointers) {
    if (slot.active && slot.pointerId == pointerId) return slot;
  }
  for (PointerSlot& slot : pointers) {
    if (!slot.active) {
      slot.pointerId = pointerId;
      return slot;
    }
  }
  pointers.push_back(PointerSlot{pointerId, false, false, {}});
  return pointers.back();
}

GameObject* UiSystem::Impl::HitAt(Vector2 position, bool asDrawn) {
  Graphic* hit = asDrawn && layouts > 0 ? RaycastAsLaidOut(position) : owner.Raycast(position);
  return hit ? hit->gameObject() : nullptr;
}

void UiSystem::Impl::Hover(PointerSlot& slot, std::optional<Vector2> position) {
  if (!position) {
    UpdateHover(slot.data, nullptr);
    return;
  }
  slot.data.pointerId = slot.pointerId;
  slot.data.delta = *position - slot.data.position;
  slot.data.position = *position;
  // A hovering mouse (on every desktop frame without a finger down) is
  // tested against what the last frame drew under it: laying out for it
  // made every frame lay out twice. Presses and drags lay out first.
  UpdateHover(slot.data, HitAt(*position, true));
}

void UiSystem::Impl::Press(PointerSlot& slot, Vector2 position) {
  slot.active = true;
  PointerEventData& d = slot.data;
  const Ref<GameObject> hovered = d.pointerEnter;
  d = PointerEventData{};
  d.pointerEnter = hovered;
  d.pointerId = slot.pointerId;
  d.position = d.pressPosition = position;
  GameObject* hit = HitAt(position);
  d.pointerCurrentRaycast = hit;
  UpdateHover(d, hit);
  d.rawPointerPress = hit;
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
  owner.SetSelectedGameObject(selectable);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  d.pointerPress = pressed;
  d.eligibleForClick = true;
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  d.pointerDrag = drag;
  if (drag) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  }
}

void UiSystem::Impl::Move(PointerSlot& slot, Vector2 position) {
  PointerEventData& d = slot.data;
  d.delta = position - d.position;
  d.position = position;
  // A held or moving finger only enters and leaves things: what the last
  // frame drew under it will do, as for the hovering mouse.
  GameObject* hit = HitAt(position, true);
  d.pointerCurrentRaycast = hit;
  UpdateHover(d, hit);
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  const float threshold = owner.pixelDragThreshold;
  if (!d.dragging && (position - d.pressPosition).sqrMagnitude() >= threshold * threshold) {
    ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // The drag takes the pointer: the pressed button lets go without a click.
    GameObject* pressed = d.pointerPress.Get();
    if (pressed && pressed != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress = nullptr;
      d.eligibleForClick = false;
    }
  }
  if (d.dragging && d.delta != Vector2::zero()) {
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

void UiSystem::Impl::Release(PointerSlot& slot, Vector2 position, bool canceled, bool keepHover) {
  PointerEventData& d = slot.data;
  d.delta = position - d.position;
  d.position = position;
  // The lifted finger clicks what the player saw under it: the last frame's
  // layout, as for a held finger and the hovering mouse.
  GameObject* hit = HitAt(position, true);
  d.pointerCurrentRaycast = hit;
  GameObject* pressed = d.pointerPress.Get();
  if (pressed)
    ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  if (!canceled && pressed && d.eligibleForClick && clickTarget == pressed) {
    ExecuteEvents::Execute<IPointerClickHandler>(
        pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  d.eligibleForClick = false;
  // A lifted finger hovers nothing; a mouse keeps hovering where it is.
  UpdateHover(d, keepHover ? hit : nullptr);
  slot.active = keepHover;
}

void UiSystem::PreRender() {
  Text::DrawPrepared();
  impl_->Layout();
  impl_->SortCanvases();
  for (CanvasEntry& entry : impl_->canvases) {
    Canvas* canvas = entry.ref.Get();
    if (!canvas) continue;
    DrawList& list = canvas->drawList();
    list.quads.clear();
    list.sortOrder = canvas->sortingOrder;
    for (const GraphicEntry& ge : entry.graphics) {
      Graphic* g = ge.ref.Get();
      if (!g) continue;
      GraphicContext context;
      context.worldRect = g->worldRect();
      context.pixelScale = g->pixelScale();
      context.clip = g->clipRect();
      context.color = g->color * g->tint();
      context.color.a *= g->rendererAlpha() * g->groupAlpha();
      g->PopulateQuads(list.quads, context);
    }
  }
}

void UiSystem::CollectDrawLists(std::vector<const DrawList*>& out) {
  out.clear();
  for (const CanvasEntry* entry : impl_->sorted) {
    if (entry->ref) out.push_back(&entry->canvas->drawList());
  }
}

void UiSystem::OnSceneUnload() {
  for (PointerSlot& slot : impl_->pointers) slot = PointerSlot{};
  impl_->selected.Reset();
}

}  // namespace engine::ui
