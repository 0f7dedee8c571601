/*
 * Turns a JSON document into a ServiceScript and holds the one script in force. Parse builds a
 * tree of Readers, each mapping known keys to field functions that check a value and write it into
 * a local script; nested objects are handled by section, which passes the value to another Reader.
 * The first error stops the reading and carries the dotted path of the key. LoadFile and Parse
 * only fill the caller's script; SetCurrent puts one in force.
 */
#include "service_clients/service_script.h"

#include <functional>
#include <map>

#include "engine/platform/json_input.h"

namespace service_clients {
namespace {

using json = nlohmann::json;

ServiceScript& TheScript() {
  static ServiceScript script;
  return script;
}

// Reads one object whose keys must all be known; each reader names the key
// it complains about with the path to it.
class Reader {
 public:
  using Field = std::function<bool(const json& value, const std::string& key, std::string* error)>;

  // Returns the reader so that calls can be chained; a second field under the same key replaces
  // the first.
  Reader& On(const std::string& key, Field field) {
    fields_[key] = std::move(field);
    return *this;
  }

  // Goes through the keys the object has, not those registered, so an absent key is no error and
  // its setting keeps the default. Fields read before an error have already written their targets.
  bool Read(const json& object, const std::string& path, std::string* error) const {
    if (!object.is_object()) {
      *error = (path.empty() ? std::string("the script") : path) + ": must be an object";
      return false;
    }
    for (const auto& [key, value] : object.items()) {
      // Inside mediation.rewarded the key fill becomes mediation.rewarded.fill; at the top level
      // the path is empty and the key stands alone.
      const std::string name = path.empty() ? key : path + "." + key;
      auto found = fields_.find(key);
      if (found == fields_.end()) {
        // The script's own key goes back cut short: it may be of any length.
        *error =
            (path.empty() ? "" : path + ".") + engine::JsonInput::Shorten(key) + ": unknown key";
        return false;
      }
      if (!found->second(value, name, error)) return false;
    }
    return true;
  }

 private:
  std::map<std::string, Field> fields_;
};

// The returned field keeps the pointer, so the target must outlive the reading; the choices are
// copied into it. A value that is not a string ends in the same error as an unknown word.
template <class E>
Reader::Field Choice(E* out, std::map<std::string, E> choices) {
  return [out, choices](const json& value, const std::string& key, std::string* error) {
    if (value.is_string()) {
      auto found = choices.find(value.get<std::string>());
      if (found != choices.end()) {
        *out = found->second;
        return true;
      }
    }
    std::string names;
    // The map is sorted, so the message lists the names alphabetically: "fail", "ok", "timeout"
    // for a fetch.
    for (const auto& [name, unused] : choices)
      names += (names.empty() ? "\"" : ", \"") + name + "\"";
    *error = key + ": must be one of " + names;
    return false;
  };
}

Reader::Field Seconds(double* out) {
  return [out](const json& value, const std::string& key, std::string* error) {
    // Written as a negated comparison so that NaN is refused too. Both ends, 0 and 1e9, are
    // allowed.
    if (!value.is_number() || !(value.get<double>() >= 0) || value.get<double>() > 1e9) {
      *error = key + ": must be a number of seconds from 0 to 1e9";
      return false;
    }
    *out = value.get<double>();
    return true;
  };
}

Reader::Field Flag(bool* out) {
  return [out](const json& value, const std::string& key, std::string* error) {
    if (!value.is_boolean()) {
      *error = key + ": must be true or false";
      return false;
    }
    *out = value.get<bool>();
    return true;
  };
}

Reader::Field Outcome(bool* ok) {
  return [ok](const json& value, const std::string& key, std::string* error) {
    // Comparing a JSON value of another type with a text is simply false, so a number or null
    // reaches the error below.
    if (value == "ok" || value == "fail") {
      *ok = value == "ok";
      return true;
    }
    *error = key + ": must be \"ok\" or \"fail\"";
    return false;
  };
}

}  // namespace

bool ServiceScript::Parse(const json& document, ServiceScript* script, std::string* error) {
  // Filled in place of the caller's script, which is assigned only once the whole document has
  // been accepted; on failure it stays as it was.
  ServiceScript s;
  Reader appEvents;
  appEvents.On("init", Outcome(&s.appEventsInitOk)).On("seconds", Seconds(&s.appEventsInitSeconds));
  Reader dependencies;
  dependencies.On("check", Outcome(&s.dependenciesOk))
      .On("seconds", Seconds(&s.dependenciesSeconds));
  Reader remoteConfig;
  remoteConfig
      .On("values",
          [&s](const json& value, const std::string& key, std::string* err) {
            if (!value.is_object()) {
              *err = key + ": must be an object of names and values";
              return false;
            }
            for (const auto& [name, v] : value.items()) {
              // Null, arrays and nested objects are refused here because RemoteConfig later turns
              // each value into text and has no form for them.
              if (!v.is_string() && !v.is_number() && !v.is_boolean()) {
                *err = key + "." + name + ": must be a text, a number or a boolean";
                return false;
              }
            }
            s.remoteValues = value;
            return true;
          })
      .On("fetch",
          Choice(&s.fetch, std::map<std::string, FetchOutcome>{{"ok", FetchOutcome::Ok},
                                                               {"fail", FetchOutcome::Fail},
                                                               {"timeout", FetchOutcome::Timeout}}))
      .On("seconds", Seconds(&s.fetchSeconds));
  Reader interstitial;
  Reader rewarded;
  // Both ad kinds share these five keys. Those added after the loop belong to one kind only, so
  // reward under interstitial is an unknown key.
  for (auto [reader, ad] : {std::pair{&interstitial, &s.mediation.interstitial},
                            std::pair{&rewarded, &s.mediation.rewarded}}) {
    reader->On("fill", Flag(&ad->fill))
        .On("loadSeconds", Seconds(&ad->loadSeconds))
        .On("seconds", Seconds(&ad->seconds))
        .On("showFailure", Flag(&ad->showFailure))
        .On("expireAfterAnswer", Flag(&ad->expireAfterAnswer));
  }
  interstitial.On("closableSeconds", Seconds(&s.mediation.closableSeconds));
  rewarded
      .On("reward",
          Choice(&s.mediation.reward,
                 std::map<std::string, RewardOrder>{{"beforeClose", RewardOrder::BeforeClose},
                                                    {"afterClose", RewardOrder::AfterClose},
                                                    {"none", RewardOrder::None}}))
      .On("rewardDelaySeconds", Seconds(&s.mediation.rewardDelaySeconds));
  Reader banner;
  banner.On("load", Outcome(&s.mediation.bannerOk))
      .On("seconds", Seconds(&s.mediation.bannerSeconds));
  // Holds the reader by reference, so each section's reader must stay alive until top.Read
  // returns; that is why they are all locals of this function.
  auto section = [](const Reader& reader) {
    return [&reader](const json& value, const std::string& key, std::string* err) {
      return reader.Read(value, key, err);
    };
  };
  Reader top;
  top.On("deliverOn",
         Choice(&s.deliverOn, std::map<std::string, Delivery>{{"main", Delivery::Main},
                                                              {"worker", Delivery::Worker}}))
      .On("reachability",
          Choice(&s.reachability,
                 std::map<std::string, Reachability>{{"wifi", Reachability::Wifi},
                                                     {"cellular", Reachability::Cellular},
                                                     {"none", Reachability::None}}))
      .On("appEvents", section(appEvents))
      .On("dependencies", section(dependencies))
      .On("remoteConfig", section(remoteConfig));
  Reader mediation;
  mediation.On("interstitial", section(interstitial))
      .On("rewarded", section(rewarded))
      .On("banner", section(banner));
  top.On("mediation", section(mediation));
  if (!top.Read(document, "", error)) return false;
  *script = std::move(s);
  return true;
}

bool ServiceScript::LoadFile(const std::string& path, ServiceScript* script, std::string* error) {
  json document;
  if (!engine::JsonInput::ReadFile(path, &document, error)) return false;
  return Parse(document, script, error);
}

// The reference is to the one shared script, which SetCurrent overwrites in place: a caller that
// needs the values of this moment later on must copy them.
const ServiceScript& ServiceScript::Current() { return TheScript(); }

void ServiceScript::SetCurrent(const ServiceScript& script) { TheScript() = script; }

void ServiceScript::Reset() { SetCurrent(ServiceScript()); }

}  // namespace service_clients
