#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Character;

/// Kills its character once the body drops to the kill height, during the
/// play only; a finished character is never killed.
class Character_KillY : public engine::Behaviour {
 public:
  engine::Ref<Character> character;

  /// The check the frame runs; answers whether it killed.
  bool CheckKill();

  void Update() override { CheckKill(); }

 private:
  bool warnedNoKillYPlane_ = false;
};

}  // namespace Stepdash
