#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Stepdash {

/// Sizes the name field's touch area: after all updates the slave text
/// copies the master text (the field's own), or shows `minimumText` while
/// the master is not longer than it, so a short name still leaves a field
/// the size of "Guest 1234" to tap. The slave is drawn clear; `boundingBox`
/// (the field's rectangle) takes the slave's width plus `padding`.
class PlayerUsernameField_ClickBoundingBox : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent_master;
  engine::Ref<engine::ui::Text> textComponent_slave;
  std::string minimumText = "Guest 1234";
  /// The rectangle that takes the taps; none leaves the sizing to the slave.
  engine::Ref<engine::ui::RectTransform> boundingBox;
  /// Canvas units added to the slave's width: what else the field holds.
  float padding = 0;

  /// What the slave shows for a master text (lengths in whole characters).
  static std::string SlaveTextFor(const std::string& master, const std::string& minimum);

  void LateUpdate() override;
};

}  // namespace Stepdash
