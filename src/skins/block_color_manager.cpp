/*
 * Maps the taps a block still needs to a colour, and lets two skin items supply the end colours. A
 * block value becomes a fraction between the two block limits, which blends either two whole
 * colours or just a hue. The skin appliers only write `begin` and `end`, so their colours show at
 * the next colour request made with `useColor` on.
 */
#include "skins/block_color_manager.h"

#include <utility>

#include "engine/math/mathf.h"
#include "presentation/hsb_color.h"

namespace Stepdash {

engine::Color BlockColorManager::GetBlockColor(int blockValue, bool inverse) const {
  const float t =
      engine::Mathf::InverseLerp(static_cast<float>(blockValueBegin),
                                 static_cast<float>(blockValueEnd), static_cast<float>(blockValue));
  if (useColor) {
    HSBColor from(begin);
    HSBColor to(end);
    if (inverse) std::swap(from, to);
    // Each part on its own line, the hue too: the designer's two colours
    // say which way round it turns.
    using engine::Mathf::Lerp;
    return HSBColor(Lerp(from.h, to.h, t), Lerp(from.s, to.s, t), Lerp(from.b, to.b, t),
                    Lerp(from.a, to.a, t))
        .ToColor();
  }
  // The fields hold degrees and 0-255 values while HSBColor takes fractions: with the defaults, 25
  // taps give t = 24/49, about 88 degrees, passed as 0.245. `inverse` has no part in this branch.
  return HSBColor(engine::Mathf::Lerp(hBegin, hEnd, t) / 360.0f, s / 255.0f, b / 255.0f, a)
      .ToColor();
}

engine::Color BlockColorManager::GetBlockColorPercent(float percent, bool inverse) const {
  // The percentage is of the end value alone and the fraction is cut off: with an end of 50, 0.25
  // asks for block value 12.
  return GetBlockColor(static_cast<int>(static_cast<float>(blockValueEnd) * percent), inverse);
}

namespace {

// Looks on the applier's own object only while the field is empty and keeps what it finds; with no
// manager there, the caller drops the colour.
BlockColorManager* Own(engine::Ref<BlockColorManager>& field, const engine::Component& self) {
  if (!field) field = self.GetComponent<BlockColorManager>();
  return field.Get();
}

}  // namespace

void SkinItemApplicator_BlockBegin::OnColorChange(const engine::Color& color) {
  if (BlockColorManager* manager = Own(blockColorManager, *this)) manager->begin = color;
}

void SkinItemApplicator_BlockEnd::OnColorChange(const engine::Color& color) {
  if (BlockColorManager* manager = Own(blockColorManager, *this)) manager->end = color;
}

}  // namespace Stepdash
