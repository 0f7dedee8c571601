#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Brisk {

/// One named value attached to an analytics event, kept with its type.
class EventProperty {
 public:
  using Value = std::variant<std::string, int32_t, int64_t, float, bool>;

  std::string name;
  Value value;

  EventProperty(std::string propertyName, Value propertyValue)
      : name(std::move(propertyName)), value(std::move(propertyValue)) {}
  EventProperty(std::string propertyName, const char* text)
      : name(std::move(propertyName)), value(std::string(text)) {}

  /// The value as text: integers in decimal, floats in their shortest form
  /// with ".", booleans "True"/"False".
  std::string ValueText() const;
  /// "[EventProperty] {name,value}".
  std::string ToString() const;

  /// `prefix`, then a blank and the text of each property, in order.
  static std::string AddToString(const std::string& prefix,
                                 const std::vector<EventProperty>* eventProperties);
  static std::string AddToString(const std::string& prefix,
                                 const std::vector<EventProperty>& eventProperties) {
    return AddToString(prefix, &eventProperties);
  }

  /// With its type, for the events buffer: {"name", "type", "value"}.
  nlohmann::json ToJson() const;
  /// Nothing when the record is not one `ToJson` writes.
  static std::optional<EventProperty> FromJson(const nlohmann::json& record);
};

/// The caller's list, or none (as distinct from an empty one).
using EventProperties = std::optional<std::vector<EventProperty>>;

}  // namespace Brisk
