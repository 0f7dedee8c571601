/*
 * Decides when the rating prompt may appear and records what the player answered. Init takes the
 * configuration and counts the launch; Show asks FailedCondition, which weighs the stored
 * bookkeeping against the configuration and the clock, and builds the dialog only when no reason
 * comes back. Rate, Postpone and Reject each write their answer to the key-value store and then
 * close the dialog. Configuration and dialog handle live in the single instance and go with
 * ResetForNextRun, while the stored values stay.
 */
#include "packages/rate_box/rate_box.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/key_value_store.h"
#include "packages/rate_box/rate_box_dialog.h"

namespace packages::rate_box {
namespace {

using engine::KeyValueStore;

// A stored date, or nothing when it is missing or damaged (a damaged one
// is said once and then counts as missing).
std::optional<int64_t> StoredDate(const char* key) {
  if (!KeyValueStore::HasKey(key)) return std::nullopt;
  const std::string text = KeyValueStore::GetString(key);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one non-negative number: "12x" stops at the x and is refused, as are an
  // empty text and a number too large for 64 bits.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) {
    engine::Log::Warning(std::string("RateBox : StoredDate : ") + key + " is not a date (\"" +
                         text + "\"); it counts as missing");
    return std::nullopt;
  }
  return value;
}

// The result is whole seconds, not a day number: 1000.9 becomes 1000.
int64_t Today() { return static_cast<int64_t>(std::floor(engine::Time::dateNow())); }

void StoreDate(const char* key, int64_t date) {
  KeyValueStore::SetString(key, std::to_string(date));
}

// A fresh run is a new launch.
const engine::StaticResetRegistration kReset(&RateBox::ResetForNextRun);

}  // namespace

RateBox& RateBox::Instance() {
  static RateBox instance;
  return instance;
}

std::string RateBox::BuildStoreUrl(const std::string& appStoreId,
                                   const std::string& applicationIdentifier,
                                   engine::RuntimePlatform platform) {
  if (platform == engine::RuntimePlatform::IPhonePlayer) {
    return appStoreId.empty() ? std::string() : "https://apps.apple.com/app/id" + appStoreId;
  }
  // Every platform other than IPhonePlayer gets this address.
  return applicationIdentifier.empty()
             ? std::string()
             : "https://play.google.com/store/apps/details?id=" + applicationIdentifier;
}

void RateBox::Init(const std::string& storeUrl, const RateBoxConditions& conditions,
                   const RateBoxTexts& texts, const RateBoxSettings& settings) {
  // Read before the flag is set, since it decides below whether this launch still has to be
  // counted.
  const bool firstOfRun = !initialized_;
  initialized_ = true;
  storeUrl_ = storeUrl;
  conditions_ = conditions;
  texts_ = texts;
  settings_ = settings;
  // Later calls only swap the configuration, so calling Init again cannot count one launch twice.
  if (!firstOfRun) return;
  const int64_t now = Today();
  // A damaged date is replaced as well, which starts the wait after installation afresh from now.
  if (!StoredDate(installDateKey)) StoreDate(installDateKey, now);
  StoreDate(launchDateKey, now);
  // The count includes the current launch: the first one stores 1, so a minimum of 1 is met at
  // once.
  KeyValueStore::SetInt(sessionsCountKey, SessionsCount() + 1);
  if (storeUrl_.empty())
    engine::Log::Warning("RateBox : Init : no store address; Rate opens nothing");
}

void RateBox::IncrementCustomCounter(int amount) {
  KeyValueStore::SetInt(customEventCountKey, CustomEventCount() + amount);
}

int RateBox::CustomEventCount() const { return KeyValueStore::GetInt(customEventCountKey, 0); }
int RateBox::SessionsCount() const { return KeyValueStore::GetInt(sessionsCountKey, 0); }

// The checks run in order and the first that fails gives the reason, so a log line names one cause
// even when several apply.
std::string RateBox::FailedCondition() const {
  if (!initialized_) return "not initialised";
  if (KeyValueStore::GetInt(ratedKey, 0) != 0) return "already rated";
  if (KeyValueStore::GetInt(rejectedKey, 0) != 0) return "refused for good";
  if (SessionsCount() < conditions_.minSessionsCount) return "too few launches";
  if (CustomEventCount() < conditions_.minCustomEventsCount) return "too few events";
  const double now = engine::Time::dateNow();
  const std::optional<int64_t> installed = StoredDate(installDateKey);
  // Without a usable installation date the prompt is held back. With a date of 1000 and a delay of
  // 60 the check passes from 1060 on.
  if (!installed || now - static_cast<double>(*installed) < conditions_.delayAfterInstallInSeconds)
    return "too soon after the installation";
  if (engine::Time::realtimeSinceStartup() < conditions_.delayAfterLaunchInSeconds)
    return "too soon after the launch";
  if (const std::optional<int64_t> postponed = StoredDate(postponeDateKey)) {
    if (now - static_cast<double>(*postponed) < conditions_.postponeCooldownInSeconds)
      return "postponed";
  }
  // The callback is tested before it is called because calling an empty std::function throws.
  if (conditions_.requireInternetConnection &&
      !(settings_.isInternetReachable && settings_.isInternetReachable()))
    return "offline";
  return {};
}

bool RateBox::CheckConditionsAreMet() const { return FailedCondition().empty(); }

bool RateBox::Show() {
  // A dialog already up is reported before the conditions are looked at, so it still counts as
  // shown if they no longer hold.
  if (IsShowing()) return true;
  const std::string failed = FailedCondition();
  if (!failed.empty()) {
    engine::Log::Info("RateBox : Show : not shown, " + failed);
    return false;
  }
  engine::Log::Info("RateBox : Show");
  dialog_ = BuildRateBoxDialog(texts_);
  return IsShowing();
}

bool RateBox::IsShowing() const { return static_cast<bool>(dialog_); }

// The flag records that the button was pressed, not that a rating was given. It is set even when
// there is no store address to open.
void RateBox::Rate() {
  engine::Log::Info("RateBox : Rate");
  KeyValueStore::SetInt(ratedKey, 1);
  Close();
  if (!storeUrl_.empty()) engine::UrlOpener::OpenURL(storeUrl_);
}

void RateBox::Postpone() {
  engine::Log::Info("RateBox : Postpone");
  // Each postponement overwrites the last date, so the cooldown runs from the latest one.
  StoreDate(postponeDateKey, Today());
  Close();
}

void RateBox::Reject() {
  engine::Log::Info("RateBox : Reject");
  KeyValueStore::SetInt(rejectedKey, 1);
  Close();
}

// Does nothing harmful when no dialog is up. Clearing the handle makes IsShowing false straight
// away.
void RateBox::Close() {
  if (engine::GameObject* dialog = dialog_.Get()) engine::Destroy(dialog);
  dialog_.Reset();
}

void RateBox::ResetForNextRun() {
  RateBox& box = Instance();
  box.Close();
  // Close has to come first: the assignment replaces the handle, and a dialog still up would stay
  // in the scene with nothing left to close it.
  box = RateBox();
}

}  // namespace packages::rate_box
