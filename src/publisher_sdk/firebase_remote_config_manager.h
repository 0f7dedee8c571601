#pragma once

#include "publisher_sdk/ab_test_manager_base.h"

namespace BriskInternal {

/// The cohort source on the remote configuration: defaults from the
/// settings' default cohort, one fetch, then the cohort. Every answer of the
/// service is handed to the main thread before it is used. A fetch that does
/// not answer within the settings' `remoteConfigFetchTimeOut` gives the
/// cohort of the defaults, so a cohort is always set, once per run.
class FirebaseRemoteConfigManager : public ABTestManagerBase {
 public:
  static constexpr const char* kTypeName = "FirebaseRemoteConfigManager";

  bool readyToSetup = false;
  bool doDelayedTaskAfterFirebaseInitialisationNextFrame = false;
  bool firebaseInitialisationSuccess = false;

  void Initialize() override;
  void Update() override;

 protected:
  const char* TypeName() const override { return kTypeName; }

 private:
  void OnInitialisationComplete(bool success);
  void DelayedTaskAfterFirebaseInitialisationComplete(bool success);
  void RegisterDefaults();
  void Fetch();
  void OnFetchDone(int taskStatus);
  void SetupProperties();

  bool fetchInFlight_ = false;
  double fetchStartedAt_ = 0;
  bool cohortBuilt_ = false;
};

}  // namespace BriskInternal
