/*
 * Runs the services' dependency check once and gives its outcome to everyone who asked. The first
 * InitialiseFirebase starts the check, calls made while it runs just subscribe, and calls after it
 * are answered at once. The check's answer goes through VelaThread to Complete, which stores the
 * outcome and then raises the event.
 */
#include "publisher_sdk/firebase_utility.h"

#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/vela_thread.h"
#include "service_clients/core_dependencies.h"

namespace BriskInternal {

void FirebaseUtility::InitialiseFirebase(std::function<void(bool)> handler) {
  BriskSDKLog::Log("FirebaseUtility : InitialiseFirebase");
  if (initialised) {
    // Runs before this function returns, and with false if the start-up failed, so a caller must
    // be ready for its handler at this point.
    if (handler) handler(initialisationSuccess);
    return;
  }
  // Subscribed before the check begins, so the first caller cannot miss the answer. If two
  // adapters ask in turn, the first starts the check and the second stops at the next test.
  if (handler) onInitialisationComplete.Subscribe(std::move(handler));
  if (initializedAsked) return;
  BriskSDKLog::Log("FirebaseUtility : Initialise Begin");
  initializedAsked = true;
  service_clients::CoreDependencies::CheckAndFixDependenciesAsync(
      [](service_clients::DependencyStatus status) {
        // Possibly a worker thread: only the hand-off happens here.
        VelaThread::executeInUpdate([status] {
          if (status == service_clients::DependencyStatus::Available) {
            BriskSDKLog::Log("FirebaseUtility : Task Result : Success");
            BriskSDKLog::Log("FirebaseUtility : OnInitialisationComplete_Success");
            Complete(true);
          } else {
            BriskSDKLog::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                                  service_clients::DependencyStatusName(status));
            BriskSDKLog::Log("FirebaseUtility : OnInitialisationComplete_Fail");
            Complete(false);
          }
        });
      });
}

void FirebaseUtility::Complete(bool success) {
  // A start-up asked before a reset answers into the new run: ignore it.
  if (!initializedAsked || initialised) return;
  // The state is set before the event is raised, so a handler that calls InitialiseFirebase again
  // is answered at once instead of subscribing to an event already under way.
  initialised = true;
  initialisationSuccess = success;
  BriskSDKLog::Log(std::string("FirebaseUtility : OnInitialisationComplete : success = ") +
                   BoolText(success));
  BriskSDKLog::Log(
      std::string(
          "FirebaseUtility : CallInitialisationCompleteHandler : initialisationSuccess = ") +
      BoolText(success));
  onInitialisationComplete.Raise(initialisationSuccess);
}

void FirebaseUtility::Reset() {
  initializedAsked = false;
  initialised = false;
  initialisationSuccess = false;
  // Handlers still waiting are dropped without being called.
  onInitialisationComplete.Clear();
}

}  // namespace BriskInternal
