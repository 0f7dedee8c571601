#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "publisher_sdk/cohort.h"

namespace Brisk {

/// A game component that reacts to the player's cohort; one created after
/// the cohort is set hears of it at once.
class CohortBehaviour : public engine::Behaviour {
 public:
  bool awaken = false;

  virtual void OnCohortSet(const Cohort& /*cohort*/) {}
  virtual void OnAwake() {}
  virtual void OnAwakeEnd() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<const Cohort&>::Token token_ = 0;
};

/// Loads `sceneName` when the cohort's `parameterName` is (or, with
/// `exclude`, is not) one of `parameterValues`.
class CohortLoadScene_ByString : public CohortBehaviour {
 public:
  std::string sceneName;
  std::string parameterName = "ABTestVariantName";
  std::vector<std::string> parameterValues;
  bool exclude = false;

  void OnCohortSet(const Cohort& cohort) override;
};

/// Loads `sceneName` once the cohort is known: in a first scene it holds the
/// game back until then (never longer than the fetch's time-out).
class LoadSceneWhenCohortSet : public CohortBehaviour {
 public:
  std::string sceneName;

  void OnCohortSet(const Cohort& cohort) override;
};

}  // namespace Brisk
