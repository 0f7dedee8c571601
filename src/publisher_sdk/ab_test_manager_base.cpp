/*
 * Plugs a cohort source into its manager and passes its cohorts on, logging each step. Without a
 * manager, a cohort is logged and goes no further.
 */
#include "publisher_sdk/ab_test_manager_base.h"

#include "engine/core/game_object.h"
#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

std::string ABTestManagerBase::ToString() const {
  return gameObject()->name() + " (" + TypeName() + ")";
}

void ABTestManagerBase::Plug(BriskABTestManager* manager) {
  BriskSDKLog::Log("ABTestManagerBase : this = " + ToString() + " : Plug");
  abTestManager = manager;
  // Called after the manager is stored, so an override of Initialize can already report through
  // SetCohort.
  Initialize();
}

void ABTestManagerBase::Initialize() {
  BriskSDKLog::Log("ABTestManagerBase : this = " + ToString() + " : Initialize");
}

void ABTestManagerBase::SetCohort(const Brisk::Cohort& cohort) {
  BriskSDKLog::Log("ABTestManagerBase : this = " + ToString() +
                   " : SetCohort : Cohort = " + cohort.ToString());
  if (BriskABTestManager* manager = abTestManager.Get()) manager->SetCohort(cohort);
}

}  // namespace BriskInternal
