#pragma once

#include <vector>

#include "characters/view_shake_parameters.h"
#include "engine/core/object.h"
#include "game_flow/singleton_template.h"

namespace Stepdash {

class ViewShaker;

/// Where the boost and the push ask for a shake of the view (shaker 0 in
/// this game). A singleton: a second copy warns and destroys its own object.
class ViewShakeManager : public GameFramework::Template::SingletonTemplate<ViewShakeManager> {
 public:
  std::vector<engine::Ref<ViewShaker>> shakers;

  /// Asks shaker `shakerIndex`; an index without a live shaker is skipped with a warning.
  void Shake(int shakerIndex, const ViewShakeParameters& parameters);
  void Shake(int shakerIndex, float duration, float newAmplitude, float newFrequency);
};

}  // namespace Stepdash
