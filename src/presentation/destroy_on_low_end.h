#pragma once

#include "engine/core/behaviour.h"

namespace Stepdash {

/// Removes its object on a low-end device, when created: decorations a cheap
/// phone cannot afford.
class DestroyOnLowEnd : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace Stepdash
