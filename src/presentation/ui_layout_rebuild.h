#pragma once

#include "engine/core/behaviour.h"

namespace Stepdash {

/// Marks its own interface rectangle for a layout rebuild whenever it is
/// switched on or off, so the siblings of a row that appears or goes under
/// a layout group move before the next pointer looks at them. Nothing on an
/// object without a rectangle transform.
class UILayoutRebuild : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MarkForRebuild();
};

}  // namespace Stepdash
