#pragma once

#include "engine/core/behaviour.h"

namespace Stepdash {

/// Chooses the frame rate the platform paces to by device tier, once, when created.
class SetApplicationTargetFramerate : public engine::Behaviour {
 public:
  int highEndTargetFramerate = 60;
  int lowEndTargetFramerate = 60;

  void Awake() override;
};

}  // namespace Stepdash
