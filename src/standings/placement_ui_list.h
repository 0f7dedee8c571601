#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class PlacementUIItem;

/// The standings shown during the race: one row per racer, stacked from
/// the top in canvas units, scrolled so that the list position in
/// `focusPosition` is drawn at the pin, with the rows near the focus opaque
/// and the others fading out. The rows lay themselves out through
/// `GetItemLocalOffset`; this list only builds them.
class PlacementUIList : public engine::Behaviour {
 public:
  int itemCount = 20;
  /// List position (1 = top row) drawn at the pin; clamped and written
  /// back by every layout.
  float focusPosition = 12.5f;
  /// Half the fully visible window around the focus, in rows.
  float focusPositionRadius = 2;
  /// Width, in rows, of the fade beyond that window.
  float focusPositionFalloffRadius = 1;
  /// Fade parameter (1 inside the window, 0 past the fade) to opacity.
  engine::AnimationCurve focusAlphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  /// Shift of the pin, in rows.
  float focusPinPositionOffset = 0;
  /// The row template: a `PlacementUIItem` on its root.
  engine::Template itemTemplate;
  float spaceBetweenItem = 20;
  float itemHeight = 75;
  float abscisseOffsetAmplitude = 100;
  /// Horizontal shift factor by list position.
  engine::AnimationCurve abscisseOffsetCurveByPosition = engine::AnimationCurve::Linear(0, 0, 1, 0);
  /// The rows, index 0 at list position 1.
  std::vector<engine::Ref<PlacementUIItem>> items;

  /// min(`focusPositionRadius`, (`itemCount` - 1) / 2): a short list never
  /// scrolls.
  float FocusPositionRadius() const;
  float FocusPositionClampMargin() const { return FocusPositionRadius(); }
  float FocusPinPosition() const { return FocusPositionRadius() + 1 + focusPinPositionOffset; }
  const std::vector<engine::Ref<PlacementUIItem>>& Items() const { return items; }

  /// Makes exactly `itemCount` rows (cloning the template where one is
  /// missing, destroying the surplus from the last) and initialises each
  /// for its list position.
  void UpdateList();
  /// Destroys every row at once.
  void ClearList();
  void RuntimeInitialize() { UpdateList(); }

  /// The plain, unscrolled offset of a list position.
  float ComputeOffsetYFromPosition(float positionInList) const;
  /// Where a row at list position `itemPositionInList` sits in the list and
  /// how opaque it is; clamps `focusPosition` into the scrollable range.
  engine::Vector3 GetItemLocalOffset(float itemPositionInList, float& alpha);
};

}  // namespace Stepdash
