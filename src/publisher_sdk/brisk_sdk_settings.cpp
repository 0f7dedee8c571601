/*
 * Builds the SDK's settings from a JSON asset laid over the constructor's defaults. Loading is
 * forgiving: a wrong type or an unknown key gives a warning that names its full path, and reading
 * goes on with the next key. A small chained reader walks each object, hands nested objects and
 * list items to further readers, and finally reports the keys nobody asked for. Limits on values
 * are checked after the whole document has been read. The settings object also picks the ad
 * placement used for tests and tells listeners when the ads pacing changes.
 */
#include "publisher_sdk/brisk_sdk_settings.h"

#include <functional>
#include <map>

#include "engine/platform/json_input.h"
#include "engine/platform/paths.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {
namespace {

using json = nlohmann::json;

// Uses LogWarning on purpose, as this runs during the settings' own load and BriskSDKLog::Log
// would ask for those settings.
void Warn(const std::string& key, const std::string& what) {
  BriskSDKLog::LogWarning("BriskSDKSettings : Load : " + key + " " + what +
                          "; its default is kept");
}

// Each reader takes a value if it has the right type and warns otherwise.
bool Read(const json& v, const std::string& key, bool& out) {
  // Warn returns nothing, so the comma operator supplies the false that the reader returns. The
  // other readers do the same.
  if (!v.is_boolean()) return Warn(key, "is not a boolean"), false;
  out = v.get<bool>();
  return true;
}
bool Read(const json& v, const std::string& key, int32_t& out) {
  // Read through a local, so a number that does not fit leaves the default untouched.
  int value = 0;
  if (!engine::JsonInput::ToInt(v, &value)) return Warn(key, "is not a 32-bit integer"), false;
  out = value;
  return true;
}
bool Read(const json& v, const std::string& key, int64_t& out) {
  if (!engine::JsonInput::ToInt64(v, &out)) return Warn(key, "is not an integer"), false;
  return true;
}
bool Read(const json& v, const std::string& key, float& out) {
  if (!engine::JsonInput::ToFloat(v, &out))
    return Warn(key, "is not a number within float range"), false;
  return true;
}
bool Read(const json& v, const std::string& key, std::string& out) {
  if (!v.is_string()) return Warn(key, "is not a text"), false;
  out = v.get<std::string>();
  return true;
}
bool Read(const json& v, const std::string& key, engine::Color& out) {
  if (!v.is_string() || !Brisk::TryParseHtmlColor(v.get<std::string>(), out)) {
    return Warn(key, "is not a colour \"#RRGGBBAA\""), false;
  }
  return true;
}

// An object read field by field; unknown keys are named and skipped.
class Fields {
 public:
  Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {}
  // The type of the target picks the Read overload, so a field of a new type needs a reader of its
  // own. An absent key is normal and gives no warning, unlike a present key of the wrong type.
  template <class T>
  Fields& Take(const char* key, T& out) {
    known_.push_back(key);
    auto found = object_.find(key);
    if (found != object_.end()) Read(*found, Key(key), out);
    return *this;
  }
  Fields& Object(const char* key,
                 const std::function<void(const json&, const std::string&)>& read) {
    // Noted before the lookup, so a key with a wrong value gets its own warning and is not
    // reported as unknown as well.
    known_.push_back(key);
    auto found = object_.find(key);
    if (found == object_.end()) return *this;
    if (!found->is_object()) {
      Warn(Key(key), "is not an object");
    } else {
      read(*found, Key(key));
    }
    return *this;
  }
  Fields& List(const char* key,
               const std::function<void(const json&, const std::string&)>& readItem) {
    known_.push_back(key);
    auto found = object_.find(key);
    if (found == object_.end()) return *this;
    if (!found->is_array()) {
      Warn(Key(key), "is not a list");
      return *this;
    }
    // The index becomes part of the path: the third entry of defaultCohort.ints is named
    // defaultCohort.ints[2], and its value defaultCohort.ints[2].value. One bad item does not stop
    // the others.
    for (size_t i = 0; i < found->size(); ++i)
      readItem((*found)[i], Key(key) + "[" + std::to_string(i) + "]");
    return *this;
  }
  // Has to close the chain, because a key taken after it would already have been reported as
  // unknown.
  void Finish() const {
    for (const auto& [key, value] : object_.items()) {
      bool known = false;
      for (const char* k : known_) known = known || key == k;
      // The asset's own key, of any length, is named cut short.
      if (!known) {
        BriskSDKLog::LogWarning("BriskSDKSettings : Load : unknown key " +
                                Key(engine::JsonInput::Shorten(key)) + " is ignored");
      }
    }
  }

 private:
  // The root has an empty path and adds no dot, so its keys stand alone. Below it the names are
  // joined, as in ironSource.ios.appID.
  std::string Key(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  // Held by reference, so a reader must not outlive its JSON. Here each one is used up inside the
  // function that was given the object.
  const json& object_;
  std::string path_;
  // Bare pointers, which is enough because the keys passed in are string literals.
  std::vector<const char*> known_;
};

void ReadIds(const json& v, const std::string& path, IronSourceIDs& out) {
  Fields(v, path).Take("appID", out.appID).Finish();
}
void ReadPlacement(const json& v, const std::string& path, IronSourcePlacementSettings& out) {
  Fields f(v, path);
  f.Object("ios", [&](const json& o, const std::string& p) { ReadIds(o, p, out.ios); })
      .Object("android", [&](const json& o, const std::string& p) { ReadIds(o, p, out.android); })
      .Finish();
}

// Makes the item reader for a cohort list of any value type. It keeps a reference to the list, so
// it may only be used while the cohort being filled is alive.
template <class T>
std::function<void(const json&, const std::string&)> Settings(
    std::vector<Brisk::CohortSetting<T>>& list) {
  return [&list](const json& item, const std::string& path) {
    // Such an item is skipped whole, while an object that lacks its name or value is still added
    // to the list.
    if (!item.is_object()) return Warn(path, "is not a setting {name, value}");
    Brisk::CohortSetting<T> setting;
    Fields(item, path).Take("name", setting.name).Take("value", setting.value).Finish();
    list.push_back(std::move(setting));
  };
}

void ReadCohort(const json& v, const std::string& path, Brisk::Cohort& out) {
  Fields(v, path)
      .Take("variantID", out.variantID)
      .List("strings", Settings(out.strings))
      .List("ints", Settings(out.ints))
      .List("floats", Settings(out.floats))
      .List("bools", Settings(out.bools))
      .List("colors", Settings(out.colors))
      .Finish();
}

void ReadAds(const json& v, const std::string& path, AdsAdvancedSettings& a) {
  Fields(v, path)
      .Take("delayBetweenInterstitial", a.delayBetweenInterstitial)
      .Take("interstitialAtLaunch", a.interstitialAtLaunch)
      .Take("interstitialOnResume", a.interstitialOnResume)
      .Take("launchInterstitialDelay", a.launchInterstitialDelay)
      .Take("interstitialAtLaunchTimeOut", a.interstitialAtLaunchTimeOut)
      .Take("launchInterstitialMaxAdditionalDelayDueToRemoteSettingsFetch",
            a.launchInterstitialMaxAdditionalDelayDueToRemoteSettingsFetch)
      .Take("resumeInterstitialDelay", a.resumeInterstitialDelay)
      .Take("interstitialOnResumeTimeOut", a.interstitialOnResumeTimeOut)
      .Take("resumeInterstitialMinDelay", a.resumeInterstitialMinDelay)
      .Finish();
}

}  // namespace

// The choice is made once and kept, so a later change of nameOfTestPlacementToUse or of the list
// has no effect on it. The first entry with the wanted name wins; if no name matches, the first
// entry of the list is used, and with an empty list the ordinary ironSource placement.
const IronSourcePlacementSettings& BriskSDKSettings::SelectedIronSourceTestPlacement() {
  if (selectedIronSourceTestPlacement) return *selectedIronSourceTestPlacement;
  if (ironSourceTestPlacements.empty()) {
    selectedIronSourceTestPlacement = ironSource;
  } else {
    const IronSourceTestPlacement* chosen = &ironSourceTestPlacements.front();
    for (const IronSourceTestPlacement& p : ironSourceTestPlacements) {
      if (p.placementName == nameOfTestPlacementToUse) {
        chosen = &p;
        break;
      }
    }
    // Stored as a copy, so the returned reference does not depend on the list staying as it is.
    selectedIronSourceTestPlacement = chosen->placementSettings;
  }
  return *selectedIronSourceTestPlacement;
}

void BriskSDKSettings::SetAdsAdvancedSettings(const AdsAdvancedSettings& settings) {
  // Stored before the event is raised, as the event carries no values and listeners have to read
  // them from here.
  adsAdvancedSettings = settings;
  onSettingsChange_AdsAdvancedSettings.Raise();
}

BriskSDKSettings BriskSDKSettings::FromJson(const json& document) {
  // Starts with every default in place, so whatever the document leaves out or gets wrong simply
  // stays as constructed.
  BriskSDKSettings s;
  if (!document.is_object()) {
    BriskSDKLog::LogWarning(
        "BriskSDKSettings : Load : the asset is not an object; the defaults are used");
    return s;
  }
  Fields f(document, "");
  f.Take("rewardedAvailableInEditor", s.rewardedAvailableInEditor)
      .Take("useEditorTestCohortInEditor", s.useEditorTestCohortInEditor)
      .Take("showBriskSDKDebugLogInEditor", s.showBriskSDKDebugLogInEditor)
      .Take("showBriskSDKDebugLogInBuild", s.showBriskSDKDebugLogInBuild)
      .Take("debugFirebaseRemoteConfig", s.debugFirebaseRemoteConfig)
      .Take("useMediationTestSuite", s.useMediationTestSuite)
      .Take("useIronSourceTestDevices", s.useIronSourceTestDevices)
      .Take("useIronSourceTestPlacements", s.useIronSourceTestPlacements)
      .Take("nameOfTestPlacementToUse", s.nameOfTestPlacementToUse)
      .Take("debugRating", s.debugRating)
      .Take("debugForceUseEditorTestCohort", s.debugForceUseEditorTestCohort)
      .Take("debugForceUsePrivacyManagement", s.debugForceUsePrivacyManagement)
      .Take("privacyPolicyLink", s.privacyPolicyLink)
      .Take("disablePrivacyManagement", s.disablePrivacyManagement)
      .Take("forceAdsOptIn", s.forceAdsOptIn)
      .Take("forceAnalyticsOptIn", s.forceAnalyticsOptIn)
      .Object("adsAdvancedSettings",
              [&](const json& o, const std::string& p) { ReadAds(o, p, s.adsAdvancedSettings); })
      .Take("faceBookAppName", s.faceBookAppName)
      .Take("faceBookAppID", s.faceBookAppID)
      .Object("ironSource",
              [&](const json& o, const std::string& p) { ReadPlacement(o, p, s.ironSource); })
      .Object("adMob",
              [&](const json& o, const std::string& p) {
                Fields(o, p)
                    .Object("ios",
                            [&](const json& i, const std::string& q) {
                              Fields(i, q).Take("appID", s.adMob.ios.appID).Finish();
                            })
                    .Object("android",
                            [&](const json& i, const std::string& q) {
                              Fields(i, q).Take("appID", s.adMob.android.appID).Finish();
                            })
                    .Finish();
              })
      .List("ironSourceTestDevices",
            [&](const json& item, const std::string& p) {
              std::string device;
              // An entry that is not a text is warned about and left out, so no empty device name
              // gets into the list.
              if (Read(item, p, device)) s.ironSourceTestDevices.push_back(device);
            })
      .List("ironSourceTestPlacements",
            [&, first = true](const json& item, const std::string& p) mutable {
              // The asset's list replaces the constructor's one entry.
              if (first) s.ironSourceTestPlacements.clear();
              // The list is cleared at its first item, not when the key is found, so an empty list
              // in the asset keeps the constructor's entry. The flag lives in the lambda, which
              // List calls again for each item.
              first = false;
              if (!item.is_object()) return Warn(p, "is not a test placement");
              IronSourceTestPlacement placement;
              Fields(item, p)
                  .Take("placementName", placement.placementName)
                  .Object("placementSettings",
                          [&](const json& o, const std::string& q) {
                            ReadPlacement(o, q, placement.placementSettings);
                          })
                  .Finish();
              s.ironSourceTestPlacements.push_back(placement);
            })
      .Take("appStoreId", s.appStoreId)
      .Object("defaultCohort",
              [&](const json& o, const std::string& p) { ReadCohort(o, p, s.defaultCohort); })
      .Object("editorTestCohort",
              [&](const json& o, const std::string& p) {
                // Created only when the key is there and holds an object, so an empty optional
                // means that the asset gave no such cohort. Even {} makes one.
                s.editorTestCohort.emplace();
                ReadCohort(o, p, *s.editorTestCohort);
              })
      .Take("eventsBufferCapacity", s.eventsBufferCapacity)
      .Take("remoteConfigFetchTimeOut", s.remoteConfigFetchTimeOut)
      .Take("geolocalisationServiceUrl", s.geolocalisationServiceUrl)
      .Take("geolocalisationTimeOut", s.geolocalisationTimeOut)
      .Take("useGeolocalisationForPrivacyManagement", s.useGeolocalisationForPrivacyManagement)
      .Finish();
  // The readers check types only, so ranges are checked here. A capacity of 0 is a valid integer
  // but is replaced by the default.
  if (s.eventsBufferCapacity < 1) {
    Warn("eventsBufferCapacity", "must be 1 or more");
    // The default is taken from a fresh object, so the constructor remains the one place that
    // defines it.
    s.eventsBufferCapacity = BriskSDKSettings().eventsBufferCapacity;
  }
  // Written as a negated comparison so that a NaN would be turned down together with zero and
  // negative values.
  if (!(s.remoteConfigFetchTimeOut > 0)) {
    Warn("remoteConfigFetchTimeOut", "must be more than 0");
    s.remoteConfigFetchTimeOut = BriskSDKSettings().remoteConfigFetchTimeOut;
  }
  if (!(s.geolocalisationTimeOut > 0)) {
    Warn("geolocalisationTimeOut", "must be more than 0");
    s.geolocalisationTimeOut = BriskSDKSettings().geolocalisationTimeOut;
  }
  return s;
}

std::optional<BriskSDKSettings> BriskSDKSettings::LoadFile(const std::string& path,
                                                           std::string* error) {
  json document;
  // Only a failed read gives no settings and leaves the reason in error. A document that reads
  // well but is not an object still returns the defaults, so the caller sees that as success.
  if (!engine::JsonInput::ReadFile(path, &document, error)) return std::nullopt;
  return FromJson(document);
}

std::string BriskSDKSettings::AssetPath() {
  return engine::Paths::AssetsDirectory() + "/" + kAssetName + ".json";
}

}  // namespace BriskInternal
