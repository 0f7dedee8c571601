/*
 * Writes a received colour into one of three fields of the sky object, chosen by band; with an
 * empty sky handle the colour is dropped.
 */
#include "skins/sky_backdrop_applicator.h"

#include "presentation/sky_backdrop.h"

namespace Stepdash {

void SkinItemApplicator_SkyBackdropColor::OnColorChange(const engine::Color& a_oColor) {
  SkyBackdrop* target = sky.Get();
  if (!target) return;
  switch (band) {
    case Band::Top:
      target->topColor = a_oColor;
      break;
    case Band::Horizon:
      target->horizonColor = a_oColor;
      break;
    case Band::Depth:
      target->depthColor = a_oColor;
      break;
  }
}

}  // namespace Stepdash
