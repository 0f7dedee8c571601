/*
 * Keeps a stack of pause names and drives the engine's time scale and audio pause from it. The
 * static calls go through Instance to DoPause, which edits the stack and calls Notify. Update
 * measures a capped delta, in real time while paused, and DeltaTime hands it out when the engine's
 * own is zero. Only the instance that claimed the singleton, marked by `holder_`, updates the
 * delta or restores the clock when destroyed.
 */
#include "presentation/uni_time.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"

namespace Stepdash {
namespace {

// The end flag is static and outlives the instance; left set, it would keep Instance from building
// another.
const engine::StaticResetRegistration kResetUniTime(&UniTime::Reset);

}  // namespace

UniTime* UniTime::Instance() {
  UniTime* instance = engine::Singleton<UniTime>::instance();
  // Once the application is ending this can be null, so callers check the result.
  if (instance || ms_bApplicationEnd) return instance;
  engine::DontDestroyOnLoad(
      engine::ComponentBuilderUtility::BuildComponent<UniTime>()->gameObject());
  return engine::Singleton<UniTime>::instance();
}

void UniTime::Reset() { ms_bApplicationEnd = false; }

void UniTime::Awake() {
  holder_ = engine::Singleton<UniTime>::Claim(this);
  if (holder_) lastUpdateRealTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

float UniTime::DeltaTime() {
  const float engineDelta = engine::Time::deltaTime();
  if (engineDelta != 0) return engineDelta;
  const UniTime* instance = Instance();
  return instance ? instance->deltaTime : engineDelta;
}

bool UniTime::Paused() {
  const UniTime* instance = Instance();
  return instance && instance->paused;
}

void UniTime::SetPaused(bool a_bPause) { Pause(mc_oDefaultPauseName, a_bPause, false); }

void UniTime::Pause(bool a_bPause, bool a_bStackUpSamePause) {
  Pause(mc_oDefaultPauseName, a_bPause, a_bStackUpSamePause);
}

void UniTime::Pause(const std::string& a_rPauseName, bool a_bPause, bool a_bStackUpSamePause) {
  if (UniTime* instance = Instance())
    instance->DoPause(a_rPauseName, a_bPause, a_bStackUpSamePause);
}

bool UniTime::IsTheCurrentPauseName(const std::string& a_rPauseName) {
  const UniTime* instance = Instance();
  return instance && instance->paused && !instance->pauseNamesStack.empty() &&
         instance->pauseNamesStack.back() == a_rPauseName;
}

bool UniTime::ContainsTheCurrentPauseName(const std::vector<std::string>& a_rPauseNames) {
  const UniTime* instance = Instance();
  if (!instance || !instance->paused || instance->pauseNamesStack.empty()) return false;
  return std::find(a_rPauseNames.begin(), a_rPauseNames.end(), instance->pauseNamesStack.back()) !=
         a_rPauseNames.end();
}

void UniTime::DoPause(const std::string& name, bool pause, bool stackUpSamePause) {
  auto removeLast = [this, &name] {
    // Searches from the end, so the latest entry goes first: of A, B, A the second A is removed.
    auto it = std::find(pauseNamesStack.rbegin(), pauseNamesStack.rend(), name);
    if (it == pauseNamesStack.rend()) return false;
    // base() points one past the element a reverse iterator stands for, hence the step with next
    // before erasing.
    pauseNamesStack.erase(std::next(it).base());
    return true;
  };
  if (pause) {
    // Without stacking, an earlier entry moves to the top: pausing A on the stack A, B leaves B,
    // A.
    if (!stackUpSamePause) removeLast();
    pauseNamesStack.push_back(name);
    paused = true;
    Notify(true);
    return;
  }
  const bool removed = removeLast();
  // Other names still hold the pause: taking A from A, B leaves B and the clock stopped. Listeners
  // are told all the same, since the name on top may have changed.
  if (!pauseNamesStack.empty()) {
    if (removed) Notify(paused);
    return;
  }
  paused = false;
  // Unpausing a name that is not on the stack raises nothing.
  if (removed) Notify(false);
}

void UniTime::Notify(bool pausedNow) {
  engine::Time::SetTimeScale(pausedNow ? 0.0f : 1.0f);
  // The game's sounds stop and go with its clock.
  engine::Audio::SetPaused(pausedNow);
  onPause.Raise(pausedNow);
}

void UniTime::Update() {
  if (!holder_) return;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  float delta;
  if (paused) {
    // Set again at each update, so a time scale changed elsewhere does not last through a pause.
    engine::Time::SetTimeScale(0);
    delta = now - lastUpdateRealTime;
  } else {
    delta = engine::Time::deltaTime();
  }
  // A long frame is capped: with the default limit, 0.25 s counts as 0.1 s.
  deltaTime = std::min(delta, maxDeltaTime);
  // Kept up while running too, or the first paused delta would span all the time since the last
  // pause.
  lastUpdateRealTime = now;
}

void UniTime::OnDestroy() {
  if (!holder_) return;
  engine::Singleton<UniTime>::Release(this);
  holder_ = false;
  engine::Time::SetTimeScale(1);
  engine::Audio::SetPaused(false);
}

void UniTime::OnApplicationQuit() { ms_bApplicationEnd = true; }

void UniTimeApplicationPause::OnApplicationPause(bool paused) {
  UniTime::Pause(kPauseName, paused, false);
}

void UniTimeApplicationPause::OnDestroy() {
  // A scene that goes while in the background must not leave the clock stopped.
  if (engine::Singleton<UniTime>::instance()) UniTime::Pause(kPauseName, false, false);
}

}  // namespace Stepdash
