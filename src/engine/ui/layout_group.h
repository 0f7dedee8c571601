#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kind_bits.h"

namespace engine::ui {

class RectTransform;

/// Space kept free inside a layout group's rect, in canvas units.
struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

/// Places the active children of its object in a column, a row or a grid
/// (rows of cells, left to right then downward), in sibling order, each
/// keeping its own size (a grid gives every child `cellSize`). With
/// `fitContent` the object's own size along the flow follows its children,
/// so a scroll view's content grows with its rows (its own anchors must meet
/// along the flow, as a content hanging from the top does). The children's anchors,
/// pivot and position are set by the group at every layout.
class LayoutGroup : public Behaviour {
 public:
  static constexpr uint8_t kComponentKindBits = kUiLayoutGroup;
  enum class Axis { Vertical, Horizontal, Grid };

  Axis axis = Axis::Vertical;
  RectOffset padding;
  /// Gap between children (x between columns, y between rows).
  Vector2 spacing;
  /// Grid only.
  Vector2 cellSize{100, 100};
  /// Grid only: columns per row; 0 fits as many as the width allows.
  int columnCount = 0;
  /// Where the block of children sits when it is smaller than the rect.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Children are stretched across the flow (the width of a column's rows).
  bool expandChildrenAcross = false;
  bool fitContent = false;

  /// Called by the layout before the group's own rect is computed.
  void FitContent(RectTransform& self) const;
  /// Called by the layout once the group's own rect (local, around its
  /// pivot, in canvas units) is known, before its children are laid out.
  void Arrange(const Rect& ownRect) const;

 private:
  int Columns(float innerWidth) const;
};

}  // namespace engine::ui
