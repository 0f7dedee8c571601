#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/platform/runtime_platform.h"

namespace Stepdash {

/// Placed next to a caller: when created, selects that caller with the call
/// manager if it should.
class AdsCallerSelector : public engine::Behaviour {
 public:
  bool editor_forceSelect = false;

  virtual bool ShouldSelect() const { return false; }

  void Awake() override;
};

class AdsCallerSelector_Always : public AdsCallerSelector {
 public:
  bool ShouldSelect() const override { return true; }
};

/// Selects on the listed platforms (or, inverted, on all others).
class AdsCallerSelector_ByRuntimePlatform : public AdsCallerSelector {
 public:
  bool invert = false;
  std::vector<engine::RuntimePlatform> runtimePlatforms;

  bool ShouldSelect() const override;
};

}  // namespace Stepdash
