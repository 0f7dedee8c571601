#pragma once

#include <functional>

#include "engine/core/event.h"

namespace BriskInternal {

/// The analytics services' start-up (their dependency check), shared by the
/// analytics adapter and the remote configuration: asked once, answered to
/// every handler. The check may answer on a worker thread; its answer is
/// handed to the main thread through `VelaThread` before any state changes
/// or any handler runs, so handlers added meanwhile are safe.
class FirebaseUtility {
 public:
  static inline bool initializedAsked = false;
  /// The start-up has completed, whatever its outcome.
  static inline bool initialised = false;
  static inline bool initialisationSuccess = false;
  static inline engine::Event<bool> onInitialisationComplete;

  /// Main thread. `handler` runs once with the outcome: now when the
  /// start-up is over, otherwise when it completes.
  static void InitialiseFirebase(std::function<void(bool)> handler);
  static bool IsInitialized() { return initialised; }

  /// Back to "never asked" (tests, the end of a command).
  static void Reset();

 private:
  static void Complete(bool success);
};

}  // namespace BriskInternal
