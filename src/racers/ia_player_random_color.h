#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "game_flow/game_behaviour.h"

namespace VorAvod {
class Skin;
class SkinItem_Color;
class SkinUserBase;
}  // namespace VorAvod

namespace Stepdash {

class IAPlayer;

/// Gives an opponent a fresh random colour at every load: any hue, with the
/// saturation and brightness in the `IAManager`'s ranges, so the field is
/// colourful but never washed out or dark. The colour is a skin of its own in
/// the opponent's own skin user, one layer above the character skin drawn
/// for it, so it reaches the rank label (and anything else naming the
/// items) through the skin applicators like every other look, whichever
/// skin is drawn and whenever.
class IAPlayer_RandomColor : public GameFramework::GameBehaviour {
 public:
  /// The `IAPlayer` of the same racer.
  engine::Ref<IAPlayer> iaPlayer;
  /// The opponent's own skin user.
  engine::Ref<VorAvod::SkinUserBase> skinUser;
  /// One above the opponents' override layer, where their skins are drawn.
  int skinLayer = 4;
  /// The colour items the drawn colour fills.
  std::vector<std::string> colorItemNames{"HUDColor"};
  /// The colour of the last load (inspection only).
  engine::Color debug_color = engine::Color::white();

  /// Hue in [0, 1], then saturation, then value, drawn in that order. Always
  /// three draws when a manager gives the ranges, so every later draw of the
  /// race stays where it belongs; false (the colour kept, with a warning)
  /// when a range is reversed.
  bool DrawColor(engine::Color& color) const;
  /// With the colour-safe palette on, the drawn hue picks one of seven
  /// colours that stay distinct under the common colour-vision deficiencies.
  static engine::Color ColourSafeColor(float hue);
  /// Fills the colour skin and puts it in its layer of the opponent's user.
  void ApplyColor(const engine::Color& color);
  /// The skin holding the drawn colour (made when the component wakes).
  VorAvod::Skin* ColorSkin() const;

 protected:
  void OnAwake() override;
  void OnLoadGame() override;

 private:
  engine::Ref<VorAvod::Skin> colorSkin_;
  std::vector<engine::Ref<VorAvod::SkinItem_Color>> colorItems_;
};

}  // namespace Stepdash
