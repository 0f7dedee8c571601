#pragma once

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "publisher_sdk/ab_test_manager_base.h"
#include "publisher_sdk/cohort.h"

namespace BriskInternal {

/// Holds the player's A/B cohort, applies it to the ad pacing and announces
/// it. Its cohort source is the remote configuration.
class BriskABTestManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "BriskABTestManager";
  static constexpr const char* CohortVariantID_ParameterName = "ABTestVariantID";

  static inline engine::Event<const Brisk::Cohort&> onCohortSet;

  engine::Ref<ABTestManagerBase> subManager;
  std::optional<Brisk::Cohort> cohort;

  static BriskABTestManager* Instance();
  /// A manager exists and its cohort is set.
  static bool IsCohortSet();
  /// The cohort's variant, 0 without manager or cohort.
  static int64_t CohortVariantID();
  const Brisk::Cohort* Cohort() const { return cohort ? &*cohort : nullptr; }

  void SetCohort(const Brisk::Cohort& newCohort);
  std::string ToString() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace BriskInternal
