/*
 * Ties a component's life to the cohort event: Awake subscribes, OnDestroy unsubscribes, and
 * subclasses react in OnCohortSet, here by loading a scene.
 */
#include "publisher_sdk/cohort_behaviour.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "publisher_sdk/brisk_sdk.h"

namespace Brisk {

void CohortBehaviour::Awake() {
  if (awaken) return;
  awaken = true;
  OnAwake();
  // The listener holds a Ref and checks it, so a call after the component is gone does nothing.
  engine::Ref<CohortBehaviour> self(this);
  token_ = BriskSDK::AddSetCohortListener([self](const Cohort& cohort) {
    if (CohortBehaviour* behaviour = self.Get()) behaviour->OnCohortSet(cohort);
  });
}

void CohortBehaviour::OnDestroy() {
  if (!awaken) return;
  BriskSDK::RemoveSetCohortListener(token_);
  OnAwakeEnd();
}

void CohortLoadScene_ByString::OnCohortSet(const Cohort& cohort) {
  const std::string value = cohort.GetString(parameterName);
  const bool listed =
      std::find(parameterValues.begin(), parameterValues.end(), value) != parameterValues.end();
  // With `exclude` set, an empty `parameterValues` loads the scene for any value.
  if (listed != exclude) engine::SceneManager::LoadScene(sceneName);
}

void LoadSceneWhenCohortSet::OnCohortSet(const Cohort& /*cohort*/) {
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace Brisk
