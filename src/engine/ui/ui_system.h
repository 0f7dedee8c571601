#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/vector2.h"
#include "engine/ui/draw_list.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
struct PointerEventData;

/// The interface of a scene: lays out its canvases, routes pointer events
/// and builds the canvases' draw lists.
///
/// Frame order: in RoutePointers (after Update and the delayed calls) it
/// hands this frame's touches and mouse to the interface, so click handlers
/// run before LateUpdate; the first press of a frame lays the interface out
/// as Update left it. In PreRender it lays out again (LateUpdate may have
/// moved things) and fills the draw lists, so a frame without a press lays
/// out once: held, moving and lifted fingers and the hovering mouse are
/// tested against the layout last drawn, which is what the player saw. Code
/// that reads rects of things it has just switched on calls `ForceLayout`
/// first. Headless it does all of it too, only nobody draws the lists.
class UiSystem : public SceneSystem {
 public:
  UiSystem();
  ~UiSystem() override;

  /// A pointer that moves this many rendered pixels from where it went
  /// down starts a drag (a scroll), which takes it away from a pressed button.
  float pixelDragThreshold = 10;

  int order() const override { return 100; }
  void Animate(float deltaTime, float unscaledDeltaTime) override;
  void RoutePointers() override;
  void PreRender() override;
  void OnSceneUnload() override;

  /// The canvases' lists, sorted for drawing (ascending sort order, then
  /// creation order); valid until the next PreRender.
  void CollectDrawLists(std::vector<const DrawList*>& out);

  /// The canvases that are not inside another, in drawing order.
  void RootCanvases(std::vector<Canvas*>& out);

  /// Lays every canvas out now, so rects read right after code moved things.
  void ForceLayout();
  /// `rect` changed in a way the layout must see (switched on or off under
  /// a layout group): the next hit test lays the interface out again first,
  /// so a finger going down later in the same frame (or code asking what
  /// lies under a point) finds its siblings where they now are; held fingers
  /// keep to the layout last drawn. The interface is laid out as a whole, so
  /// this marks it all.
  void MarkLayoutForRebuild(RectTransform& rect);

  /// Layouts of every canvas this system has run: one a frame, two in a
  /// frame where any number of fingers or mouse buttons go down.
  uint64_t layoutCount() const;

  /// The top-most raycast target under a rendered pixel, or null.
  Graphic* Raycast(Vector2 renderPixel);

  /// The object that has the keyboard focus (a text field), or null.
  GameObject* selectedObject() const;
  void SetSelectedGameObject(GameObject* object);

  // Canvases register themselves while enabled.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

  /// The UiSystem of the active scene.
  static UiSystem& Current();

 private:
  // The fingers first, then the mouse when it is not standing in for finger 0.
  void RouteTouches();
  void RouteMouse();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
