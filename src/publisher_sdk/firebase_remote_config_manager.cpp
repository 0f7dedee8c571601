/*
 * Builds the A/B test cohort from the remote configuration, with the settings' default cohort
 * supplying the names and fallback values. Callbacks raise flags and Update acts on them: the
 * start-up's answer leads to RegisterDefaults and Fetch, and the fetch's answer, its time-out or a
 * failed start-up raises `readyToSetup`. SetupProperties then reads the values back and sets the
 * cohort. Nothing moves forward unless Update keeps running, and `cohortBuilt_` keeps the first
 * cohort for the life of this object.
 */
#include "publisher_sdk/firebase_remote_config_manager.h"

#include <map>

#include "engine/core/time.h"
#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/firebase_utility.h"
#include "publisher_sdk/vela_thread.h"
#include "service_clients/remote_config.h"

namespace BriskInternal {
namespace {

using service_clients::RemoteConfig;

// The development test cohort is not offered in this build.
constexpr bool kUseEditorTestCohort = false;

}  // namespace

void FirebaseRemoteConfigManager::Initialize() {
  ABTestManagerBase::Initialize();
  BriskSDKLog::Log("FirebaseRemoteConfigManager : Initialize");
  BriskSDKLog::Log("FirebaseRemoteConfigManager : DoInitialization");
  // The handle lets the answer find this component again, or do nothing if it has gone in the
  // meantime.
  engine::Ref<FirebaseRemoteConfigManager> self(this);
  FirebaseUtility::InitialiseFirebase([self](bool success) {
    if (FirebaseRemoteConfigManager* manager = self.Get())
      manager->OnInitialisationComplete(success);
  });
}

void FirebaseRemoteConfigManager::OnInitialisationComplete(bool success) {
  BriskSDKLog::Log(
      std::string("FirebaseRemoteConfigManager : OnInitialisationComplete : success = ") +
      BoolText(success));
  firebaseInitialisationSuccess = success;
  // Raised on failure too: the cohort must still be built, then without a fetch. The outcome is
  // stored first because Update passes it on.
  doDelayedTaskAfterFirebaseInitialisationNextFrame = true;
}

// The order of the three steps lets one frame do several of them. After a failed start-up, the
// first step raises `readyToSetup` and the last one builds the cohort in the same call.
void FirebaseRemoteConfigManager::Update() {
  if (doDelayedTaskAfterFirebaseInitialisationNextFrame) {
    doDelayedTaskAfterFirebaseInitialisationNextFrame = false;
    DelayedTaskAfterFirebaseInitialisationComplete(firebaseInitialisationSuccess);
  }
  // A fetch with no answer must not hold the cohort (and whatever waits for it) back.
  const float timeOut = Brisk::BriskSDK::Settings().remoteConfigFetchTimeOut;
  // With a time-out of 5 s, a fetch begun at 100 s is given up in the first Update at 105 s or
  // later. Lowering `fetchInFlight_` is also what makes OnFetchDone ignore an answer that comes
  // after this.
  if (fetchInFlight_ && engine::Time::realtimeSinceStartup() - fetchStartedAt_ >= timeOut) {
    fetchInFlight_ = false;
    BriskSDKLog::LogWarning("FirebaseRemoteConfigManager : Fetch : no answer after " +
                            FloatText(timeOut) + " s; the cohort is built from the defaults");
    readyToSetup = true;
  }
  if (readyToSetup) {
    readyToSetup = false;
    SetupProperties();
  }
}

// The defaults are registered on both paths, because SetupProperties reads every value through
// RemoteConfig even when no fetch was made.
void FirebaseRemoteConfigManager::DelayedTaskAfterFirebaseInitialisationComplete(bool success) {
  BriskSDKLog::Log(std::string("FirebaseRemoteConfigManager : "
                               "DelayedTaskAfterFirebaseInitialisationComplete : success = ") +
                   BoolText(success));
  RegisterDefaults();
  if (success) {
    Fetch();
  } else {
    readyToSetup = true;
  }
}

// The first-value rule also holds across kinds, since all go into one map. A name listed under
// both strings and ints keeps the string, and an entry named like the variant ID parameter loses
// to the variant ID.
void FirebaseRemoteConfigManager::RegisterDefaults() {
  const Brisk::Cohort& cohort = Brisk::BriskSDK::Settings().defaultCohort;
  std::map<std::string, service_clients::ServiceValue> defaults;
  defaults.emplace(BriskABTestManager::CohortVariantID_ParameterName, cohort.variantID);
  // A name given twice keeps its first value; the cohort warns about it.
  for (const auto& s : cohort.strings) defaults.emplace(s.name, s.value);
  for (const auto& s : cohort.ints) defaults.emplace(s.name, s.value);
  for (const auto& s : cohort.floats) defaults.emplace(s.name, s.value);
  for (const auto& s : cohort.bools) defaults.emplace(s.name, s.value);
  // Colours are stored as HTML colour text, the form SetupProperties parses when it reads them
  // back.
  for (const auto& s : cohort.colors) defaults.emplace(s.name, Brisk::ColorToHtmlRGBA(s.value));
  RemoteConfig::SetDefaults(defaults);
}

void FirebaseRemoteConfigManager::Fetch() {
  BriskSDKLog::Log(std::string("FirebaseRemoteConfigManager : Fetch : UseEditorTestCohort = ") +
                   BoolText(kUseEditorTestCohort));
  // Set before the request so that this fetch already runs in the mode the settings ask for.
  RemoteConfig::SetDeveloperMode(Brisk::BriskSDK::Settings().DebugFirebaseRemoteConfig());
  BriskSDKLog::Log(std::string("FirebaseRemoteConfigManager : Begin Fetch : IsDeveloperMode = ") +
                   BoolText(RemoteConfig::DeveloperMode()));
  // Flag and start time are set before the request goes out, so even a very quick answer finds the
  // flag up. OnFetchDone would otherwise drop it as late.
  fetchInFlight_ = true;
  fetchStartedAt_ = engine::Time::realtimeSinceStartup();
  engine::Ref<FirebaseRemoteConfigManager> self(this);
  RemoteConfig::FetchAsync([self](service_clients::FetchTaskStatus status) {
    // Possibly the service's thread: only the hand-off happens here.
    VelaThread::executeInUpdate([self, status] {
      if (FirebaseRemoteConfigManager* manager = self.Get())
        manager->OnFetchDone(static_cast<int>(status));
    });
  });
}

// Main thread. Every outcome of a fetch still in flight ends in `readyToSetup`, so a cancelled or
// failed fetch does not hold the cohort back.
void FirebaseRemoteConfigManager::OnFetchDone(int taskStatus) {
  if (!fetchInFlight_) {
    BriskSDKLog::Log(
        "FirebaseRemoteConfigManager : Fetch : the answer came after the time-out; the cohort "
        "stays");
    return;
  }
  // Stops the time-out test in Update, which would otherwise raise `readyToSetup` a second time.
  fetchInFlight_ = false;
  // The task's status just picks a log line. What happens to the values depends on the service's
  // own last status, tested next.
  switch (static_cast<service_clients::FetchTaskStatus>(taskStatus)) {
    case service_clients::FetchTaskStatus::Canceled:
      BriskSDKLog::Log("FirebaseRemoteConfigManager : Fetch canceled.");
      break;
    case service_clients::FetchTaskStatus::Faulted:
      BriskSDKLog::Log("FirebaseRemoteConfigManager : Fetch encountered an error.");
      break;
    case service_clients::FetchTaskStatus::Completed:
      BriskSDKLog::Log("FirebaseRemoteConfigManager : Fetch completed successfully!");
      break;
  }
  switch (RemoteConfig::LastStatus()) {
    case service_clients::LastFetchStatus::Pending:
      BriskSDKLog::Log("FirebaseRemoteConfigManager : Latest Fetch call still pending.");
      break;
    case service_clients::LastFetchStatus::Failure:
      if (RemoteConfig::LastFailureReason() == service_clients::FetchFailureReason::Throttled) {
        BriskSDKLog::Log("FirebaseRemoteConfigManager : Fetch throttled until " +
                         FloatText(static_cast<float>(RemoteConfig::ThrottledEndTime())));
      } else if (RemoteConfig::LastFailureReason() == service_clients::FetchFailureReason::Error) {
        BriskSDKLog::Log("FirebaseRemoteConfigManager : Fetch failed for unknown reason");
      }
      break;
    // Fetched values are activated here and nowhere else in this class, and before `readyToSetup`
    // is raised, so SetupProperties reads the new values. After Pending or Failure nothing is
    // activated.
    case service_clients::LastFetchStatus::Success:
      RemoteConfig::ActivateFetched();
      BriskSDKLog::Log(
          "FirebaseRemoteConfigManager : Remote data loaded and ready (last fetch time " +
          FloatText(static_cast<float>(RemoteConfig::LastFetchTime())) + ").");
      break;
  }
  readyToSetup = true;
}

void FirebaseRemoteConfigManager::SetupProperties() {
  // A cohort stays as first built, so its values cannot change under code that has already read
  // them. The mark is set before the building starts.
  if (cohortBuilt_) return;
  cohortBuilt_ = true;
  BriskSDKLog::Log(
      std::string("FirebaseRemoteConfigManager : SetupProperties : UseEditorTestCohort = ") +
      BoolText(kUseEditorTestCohort));
  const Brisk::Cohort& defaults = Brisk::BriskSDK::Settings().defaultCohort;
  // Names and kinds come from the default cohort; the remote side supplies just the values. A
  // remote parameter the defaults do not list is therefore not read, and a new setting must be
  // added to the default cohort first.
  Brisk::Cohort cohort;
  cohort.variantID =
      RemoteConfig::GetValue(BriskABTestManager::CohortVariantID_ParameterName).LongValue();
  for (const auto& s : defaults.strings)
    cohort.strings.emplace_back(s.name, RemoteConfig::GetValue(s.name).StringValue());
  // The service hands out wide numbers, so ints and floats are narrowed to the cohort's own types.
  for (const auto& s : defaults.ints) {
    cohort.ints.emplace_back(s.name,
                             static_cast<int32_t>(RemoteConfig::GetValue(s.name).LongValue()));
  }
  for (const auto& s : defaults.floats) {
    cohort.floats.emplace_back(s.name,
                               static_cast<float>(RemoteConfig::GetValue(s.name).DoubleValue()));
  }
  for (const auto& s : defaults.bools)
    cohort.bools.emplace_back(s.name, RemoteConfig::GetValue(s.name).BooleanValue());
  for (const auto& s : defaults.colors) {
    // A colour text that does not parse gives white, not the default cohort's colour. White is
    // assigned again after a failure, so it does not matter what the parser left in `color`.
    engine::Color color = engine::Color::white();
    if (!Brisk::TryParseHtmlColor(RemoteConfig::GetValue(s.name).StringValue(), color))
      color = engine::Color::white();
    cohort.colors.emplace_back(s.name, color);
  }
  // Initialised before it is handed on, so SetCohort receives a finished cohort.
  cohort.Initialize();
  SetCohort(cohort);
}

}  // namespace BriskInternal
