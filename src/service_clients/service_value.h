#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace service_clients {

/// One value handed to a service, kept with its own type.
using ServiceValue = std::variant<std::string, int32_t, int64_t, float, double, bool>;

/// Named values in the order the caller gave them.
using ServiceParameters = std::vector<std::pair<std::string, ServiceValue>>;

/// Shortest text that reads back as the same float, always with ".", never
/// the locale's separator ("0.1", "3", "1e+20").
std::string ShortestText(float value);
std::string ShortestText(double value);

/// The value as JSON with its type: text, integer, number or boolean.
nlohmann::ordered_json ToJson(const ServiceValue& value);

}  // namespace service_clients
