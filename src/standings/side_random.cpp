#include "standings/side_random.h"

namespace Stepdash {

int SideRandom::Range(int minInclusive, int maxExclusive) {
  const engine::Random::State global = engine::Random::GetState();
  if (!started_) {
    state_ = global;
    // Another odd increment is another sequence of the same generator.
    state_.increment =
        (global.increment ^ (0x5851F42D4C957F2Eull + salt_ * 0x9E3779B97F4A7C16ull)) | 1u;
    started_ = true;
  }
  engine::Random::SetState(state_);
  const int drawn = engine::Random::Range(minInclusive, maxExclusive);
  state_ = engine::Random::GetState();
  engine::Random::SetState(global);
  return drawn;
}

}  // namespace Stepdash
