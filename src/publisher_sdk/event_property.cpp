/*
 * Turns a typed event property into log text and into a JSON record, and reads such records back.
 * The type tag written beside the value lets FromJson restore the same variant alternative.
 */
#include "publisher_sdk/event_property.h"

#include "publisher_sdk/brisk_sdk_log.h"

namespace Brisk {

std::string EventProperty::ValueText() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // Booleans need their own branch, since std::to_string would print true as "1".
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return BriskInternal::BoolText(v);
        } else if constexpr (std::is_same_v<T, float>) {
          return BriskInternal::FloatText(v);
        } else {
          return std::to_string(v);
        }
      },
      value);
}

std::string EventProperty::ToString() const {
  return "[EventProperty] {" + name + "," + ValueText() + "}";
}

std::string EventProperty::AddToString(const std::string& prefix,
                                       const std::vector<EventProperty>* eventProperties) {
  std::string text = prefix;
  // A null list means no properties were given and yields the prefix alone, as an empty list does.
  if (!eventProperties) return text;
  for (const EventProperty& p : *eventProperties) text.append(" ").append(p.ToString());
  return text;
}

nlohmann::json EventProperty::ToJson() const {
  // Indexed by the variant's alternative, so the order must match that of `Value`; a new
  // alternative needs a tag here and a branch in FromJson.
  static const char* const kTypes[] = {"string", "int", "long", "float", "bool"};
  nlohmann::json record{{"name", name}, {"type", kTypes[value.index()]}};
  std::visit([&record](const auto& v) { record["value"] = v; }, value);
  return record;
}

std::optional<EventProperty> EventProperty::FromJson(const nlohmann::json& record) {
  if (!record.is_object() || !record.contains("name") || !record.contains("type") ||
      !record.contains("value")) {
    return std::nullopt;
  }
  const nlohmann::json& v = record["value"];
  const std::string type = record["type"].is_string() ? record["type"].get<std::string>() : "";
  const std::string name = record["name"].is_string() ? record["name"].get<std::string>() : "";
  if (type == "string" && v.is_string()) return EventProperty(name, v.get<std::string>());
  // JSON does not record an integer's width, so the tag decides: 7 tagged "long" comes back as
  // int64_t, tagged "int" as int32_t. A tag that disagrees with the value's JSON type falls
  // through to nullopt.
  if (type == "int" && v.is_number_integer()) return EventProperty(name, v.get<int32_t>());
  if (type == "long" && v.is_number_integer()) return EventProperty(name, v.get<int64_t>());
  if (type == "float" && v.is_number()) return EventProperty(name, v.get<float>());
  if (type == "bool" && v.is_boolean()) return EventProperty(name, v.get<bool>());
  return std::nullopt;
}

}  // namespace Brisk
