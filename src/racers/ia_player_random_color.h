#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

class IAPlayer;

/// Gives an opponent a fresh random colour at every load: any hue, with the
/// saturation and brightness in the `IAManager`'s ranges, so the field is
/// colourful but never washed out or dark. The colour paints the racer's
/// figure and its rank label.
class IAPlayer_RandomColor : public GameFramework::GameBehaviour {
 public:
  /// The `IAPlayer` of the same racer.
  engine::Ref<IAPlayer> iaPlayer;
  /// The colour of the last load (inspection only).
  engine::Color debug_color = engine::Color::white();

  /// Hue in [0, 1], then saturation, then value, drawn in that order; false
  /// (nothing drawn, with a warning) when a range is reversed or no manager
  /// gives them.
  bool DrawColor(engine::Color& color) const;
  /// Paints the figure's main parts and the rank label.
  void ApplyColor(const engine::Color& color);

  /// Hue, saturation and value in [0, 1] to an opaque colour.
  static engine::Color HSVToRGB(float hue, float saturation, float value);

 protected:
  void OnLoadGame() override;
};

}  // namespace Stepdash
