#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "publisher_sdk/cohort.h"

namespace BriskInternal {

class BriskABTestManager;

/// The base of a cohort source: it is plugged into the A/B manager and
/// reports the cohort it builds.
class ABTestManagerBase : public engine::Behaviour {
 public:
  engine::Ref<BriskABTestManager> abTestManager;

  void Plug(BriskABTestManager* manager);
  virtual void Initialize();
  std::string ToString() const;

 protected:
  void SetCohort(const Brisk::Cohort& cohort);
  virtual const char* TypeName() const = 0;
};

}  // namespace BriskInternal
