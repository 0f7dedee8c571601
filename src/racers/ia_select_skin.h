#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace VorAvod {
class SkinUserBase;
}

namespace Stepdash {

class IAPlayer;

/// Puts a random character skin into the opponent's override layer each
/// time the opponent is enabled.
class IASelectSkin : public engine::Behaviour {
 public:
  engine::Ref<IAPlayer> ia;
  /// The skin user of the opponent's character.
  engine::Ref<VorAvod::SkinUserBase> skinOverride;
  int skinLayer = 3;

  void OnEnable() override;
};

}  // namespace Stepdash
