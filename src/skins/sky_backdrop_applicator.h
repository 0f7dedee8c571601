#pragma once

#include "engine/core/object.h"
#include "skins/skin_item_applicator_base.h"

namespace Stepdash {

class SkyBackdrop;

/// One of the sky's three colours from a theme: overhead, at the horizon
/// (which the fog and the camera's background take too) or straight down.
class SkinItemApplicator_SkyBackdropColor : public VorAvod::SkinItemApplicator_ColorBase {
 public:
  enum class Band { Top, Horizon, Depth };
  engine::Ref<SkyBackdrop> sky;
  Band band = Band::Horizon;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
};

}  // namespace Stepdash
