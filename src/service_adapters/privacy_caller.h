#pragma once

#include "engine/core/behaviour.h"

namespace Stepdash {

/// What opens the privacy settings for the game: one registers with the
/// `PrivacyManager` when it is created and leaves when it is destroyed.
class PrivacyCaller : public engine::Behaviour {
 public:
  virtual void ShowPrivacySettings() = 0;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Stepdash
