#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/platform/runtime_platform.h"

namespace engine {
class GameObject;
}

namespace packages::rate_box {

/// When the prompt may come: all of them must hold.
struct RateBoxConditions {
  /// Launches of the application counted since it was installed.
  int minSessionsCount = 0;
  /// The owner's own counter (good games, say), kept in the store.
  int minCustomEventsCount = 0;
  double delayAfterInstallInSeconds = 0;
  double delayAfterLaunchInSeconds = 0;
  /// After "Later", the prompt waits this long before it may come again.
  double postponeCooldownInSeconds = 0;
  bool requireInternetConnection = true;
};

/// What the prompt says. An empty button text leaves that button out.
struct RateBoxTexts {
  std::string title;
  std::string message;
  std::string rateButtonText;
  std::string postponeButtonText;
  std::string rejectButtonText;
};

struct RateBoxSettings {
  /// On iOS the system's own review prompt would be asked for; this build
  /// never runs there, so it has no effect yet.
  bool useIOSNativeReviewPopup = false;
  /// Whether the device is online; none counts as offline when the
  /// conditions require a connection.
  std::function<bool()> isInternetReachable;
};

/// The store-rating prompt: counts launches and the owner's events, keeps
/// its bookkeeping (installation and launch dates, postponement, the answer)
/// in the key-value store, and shows a dialog (title, five stars, message,
/// rate / later / never) only when every condition holds. "Rate" opens the
/// store's page; "Later" postpones; "Never" and a rating end it for good.
/// Dates are the engine's calendar (`Time::dateNow`), so a scripted clock
/// drives them.
class RateBox {
 public:
  // The store's keys. Dates are whole seconds since 1970, as text (they
  // outgrow the store's 32-bit integers).
  static constexpr const char* installDateKey = "RateBox_InstallDate";
  static constexpr const char* launchDateKey = "RateBox_LaunchDate";
  static constexpr const char* sessionsCountKey = "RateBox_SessionsCount";
  static constexpr const char* customEventCountKey = "RateBox_CustomEventCount";
  static constexpr const char* postponeDateKey = "RateBox_PostponeDate";
  static constexpr const char* ratedKey = "RateBox_Rated";
  static constexpr const char* rejectedKey = "RateBox_Rejected";

  /// Above the game's screens, below the privacy pop-up and the ads.
  static constexpr int kSortingOrder = 900;
  /// The dialog's root object, kept across scene loads while it is up.
  static constexpr const char* kObjectName = "RateBox";

  static RateBox& Instance();

  /// The store page of the application: the App Store's by `appStoreId` on
  /// iOS, otherwise the Android store's by the application's identifier.
  /// Empty when the identifier it needs is empty.
  static std::string BuildStoreUrl(const std::string& appStoreId,
                                   const std::string& applicationIdentifier,
                                   engine::RuntimePlatform platform);

  /// Takes the configuration. The first call of a run counts the launch and
  /// notes its date (and, at the very first launch, the installation's).
  void Init(const std::string& storeUrl, const RateBoxConditions& conditions,
            const RateBoxTexts& texts, const RateBoxSettings& settings);
  bool IsInitialized() const { return initialized_; }

  void IncrementCustomCounter(int amount = 1);
  int CustomEventCount() const;
  int SessionsCount() const;

  /// Every condition holds, and the player has neither rated nor said never.
  bool CheckConditionsAreMet() const;
  /// Shows the dialog when the conditions are met (once: a dialog already up
  /// stays the only one); true when it is up after the call.
  bool Show();
  bool IsShowing() const;

  // The dialog's answers (its buttons call these).
  /// Opens the store page and remembers the player rated.
  void Rate();
  /// Closes the dialog and starts the postponement's wait.
  void Postpone();
  /// Closes the dialog for good.
  void Reject();

  const RateBoxTexts& texts() const { return texts_; }
  /// What the next dialog says (the one up keeps its words).
  void SetTexts(const RateBoxTexts& texts) { texts_ = texts; }
  const std::string& storeUrl() const { return storeUrl_; }

  /// Forgets the run (configuration, launch, dialog); the store keeps the
  /// bookkeeping. The end of a command, tests.
  static void ResetForNextRun();

 private:
  // Why the conditions fail, or empty when they hold.
  std::string FailedCondition() const;
  void Close();

  bool initialized_ = false;
  std::string storeUrl_;
  RateBoxConditions conditions_;
  RateBoxTexts texts_;
  RateBoxSettings settings_;
  engine::Ref<engine::GameObject> dialog_;
};

}  // namespace packages::rate_box
