#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/color.h"

namespace Stepdash {

/// A racer's two colours besides its figure: the one its name tags, rank
/// label and markers show, and its boost trail's.
class CharacterColors : public engine::Behaviour {
 public:
  /// Raised when the interface colour changes.
  engine::Event<> onHUDColorChanged;
  engine::Color hudColor = engine::Color::white();
  engine::Color trailColor = engine::Color::white();

  engine::Color HUDColor() const { return hudColor; }
  /// Stores the colour and tells the painters.
  void SetHUDColor(engine::Color color);
  engine::Color TrailColor() const { return trailColor; }
  /// Stores the colour; the trail reads it every frame, so no event.
  void SetTrailColor(engine::Color color) { trailColor = color; }
};

}  // namespace Stepdash
