#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// The children the group places: active, with a rect.
template <class F>
void ForEachChild(const Transform* parent, F&& visit) {
  for (int i = 0; i < parent->childCount(); ++i) {
    GameObject* child = parent->GetChild(i)->gameObject();
    if (child->isDestroyed() || !child->activeSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) visit(*rt);
  }
}

}  // namespace

int LayoutGroup::Columns(float innerWidth) const {
  if (columnCount > 0) return columnCount;
  const float pitch = cellSize.x + spacing.x;
  if (pitch <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / pitch)));
}

void LayoutGroup::FitContent(RectTransform& self) const {
  if (!fitContent || !isActiveAndEnabled()) return;
  int count = 0;
  float along = 0;
  ForEachChild(transform(), [&](RectTransform& child) {
    along += axis == Axis::Horizontal ? child.sizeDelta.x : child.sizeDelta.y;
    ++count;
  });
  // The content size counts from the anchors' span; fitting sets the whole size.
  switch (axis) {
    case Axis::Vertical:
      self.sizeDelta.y = padding.top + padding.bottom + along + spacing.y * std::max(0, count - 1);
      break;
    case Axis::Horizontal:
      self.sizeDelta.x = padding.left + padding.right + along + spacing.x * std::max(0, count - 1);
      break;
    case Axis::Grid: {
      // The width of the last layout (a stretched content has no width of its own).
      const float width = self.rect().width > 0 ? self.rect().width : self.sizeDelta.x;
      const float innerWidth = width - padding.left - padding.right;
      const int columns = Columns(innerWidth);
      const int rows = (count + columns - 1) / columns;
      self.sizeDelta.y =
          padding.top + padding.bottom + rows * cellSize.y + spacing.y * std::max(0, rows - 1);
      break;
    }
  }
}

void LayoutGroup::Arrange(const Rect& ownRect) const {
  if (!isActiveAndEnabled()) return;
  const float innerLeft = ownRect.x + padding.left;
  const float innerTop = ownRect.yMax() - padding.top;
  const float innerWidth = ownRect.width - padding.left - padding.right;
  const float innerHeight = ownRect.height - padding.top - padding.bottom;
  const int column = static_cast<int>(childAlignment) % 3;
  const int row = static_cast<int>(childAlignment) / 3;

  // The block's size first, to align it inside the rect.
  float blockWidth = 0, blockHeight = 0;
  int count = 0;
  ForEachChild(transform(), [&](RectTransform& child) {
    if (axis == Axis::Vertical) {
      blockWidth = std::max(blockWidth, expandChildrenAcross ? innerWidth : child.sizeDelta.x);
      blockHeight += child.sizeDelta.y + (count > 0 ? spacing.y : 0);
    } else if (axis == Axis::Horizontal) {
      blockWidth += child.sizeDelta.x + (count > 0 ? spacing.x : 0);
      blockHeight = std::max(blockHeight, expandChildrenAcross ? innerHeight : child.sizeDelta.y);
    }
    ++count;
  });
  const int columns = Columns(innerWidth);
  if (axis == Axis::Grid) {
    const int used = std::min(count, columns);
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    blockWidth = used * cellSize.x + spacing.x * std::max(0, used - 1);
    blockHeight = rows * cellSize.y + spacing.y * std::max(0, rows - 1);
  }
  const float startX = innerLeft + (innerWidth - blockWidth) * (column * 0.5f);
  const float startY = innerTop - (innerHeight - blockHeight) * (row * 0.5f);

  float x = startX, y = startY;
  int index = 0;
  ForEachChild(transform(), [&](RectTransform& child) {
    // Children hang from their top-left corner at a point of the parent's
    // centre, so the positions below are plain offsets in the parent's rect.
    child.anchorMin = child.anchorMax = {0.5f, 0.5f};
    child.pivot = {0, 1};
    Vector2 size = child.sizeDelta;
    if (axis == Axis::Grid) {
      size = cellSize;
      const int c = index % columns, r = index / columns;
      x = startX + c * (cellSize.x + spacing.x);
      y = startY - r * (cellSize.y + spacing.y);
    } else if (expandChildrenAcross) {
      if (axis == Axis::Vertical) size.x = innerWidth;
      if (axis == Axis::Horizontal) size.y = innerHeight;
    }
    child.sizeDelta = size;
    // The anchor point sits at the parent's centre: the rect's own centre offset.
    const Vector2 centre = ownRect.center();
    child.SetAnchoredPosition({x - centre.x, y - centre.y});
    if (axis == Axis::Vertical) y -= size.y + spacing.y;
    if (axis == Axis::Horizontal) x += size.x + spacing.x;
    ++index;
  });
}

}  // namespace engine::ui
