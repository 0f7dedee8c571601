/*
 * Answers two yes/no settings from three layers: the run's override, then the cache, then the
 * key-value store. Both settings share Read and Write, and each keeps its own Setting. Writes and
 * overrides raise onChange after the new value is in place, so a listener can read it back.
 */
#include "presentation/comfort_options.h"

#include "engine/core/static_reset.h"
#include "engine/storage/key_value_store.h"

namespace Stepdash {
namespace {

struct Setting {
  std::optional<bool> cached;
  std::optional<bool> runOverride;
};

Setting& ReducedMotionSetting() {
  static Setting setting;
  return setting;
}

Setting& ColourSafeSetting() {
  static Setting setting;
  return setting;
}

const engine::StaticResetRegistration kResetComfort(&ComfortOptions::ResetStatics);

bool Read(Setting& setting, const std::string& key) {
  // While an override is set, Write still changes the store and the cache, but not this answer.
  if (setting.runOverride) return *setting.runOverride;
  // A missing key reads as 0, so the setting starts off.
  if (!setting.cached) setting.cached = engine::KeyValueStore::GetInt(key, 0) == 1;
  return *setting.cached;
}

bool Write(Setting& setting, const std::string& key, bool on) {
  const bool stored = engine::KeyValueStore::SetInt(key, on ? 1 : 0);
  // Cached even if the store fails; only the return value tells.
  setting.cached = on;
  ComfortOptions::onChange.Raise();
  return stored;
}

}  // namespace

bool ComfortOptions::ReducedMotion() { return Read(ReducedMotionSetting(), reducedMotion_savekey); }

bool ComfortOptions::ColourSafe() { return Read(ColourSafeSetting(), colourSafe_savekey); }

bool ComfortOptions::SetReducedMotion(bool on) {
  return Write(ReducedMotionSetting(), reducedMotion_savekey, on);
}

bool ComfortOptions::SetColourSafe(bool on) {
  return Write(ColourSafeSetting(), colourSafe_savekey, on);
}

void ComfortOptions::OverrideForRun(std::optional<bool> reducedMotion,
                                    std::optional<bool> colourSafe) {
  // An empty optional lifts an earlier override.
  ReducedMotionSetting().runOverride = reducedMotion;
  ColourSafeSetting().runOverride = colourSafe;
  onChange.Raise();
}

void ComfortOptions::ResetStatics() {
  ReducedMotionSetting() = {};
  ColourSafeSetting() = {};
}

}  // namespace Stepdash
