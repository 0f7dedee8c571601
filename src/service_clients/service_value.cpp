/*
 * Converts one typed service value to text or JSON while keeping floats short. Strings, integers,
 * booleans and finite doubles pass into the JSON as they are, and only floats take a detour
 * through text.
 */
#include "service_clients/service_value.h"

#include <charconv>
#include <cmath>

namespace service_clients {
namespace {

template <class T>
std::string Shortest(T value) {
  // The shortest form of a double needs at most 24 characters, so 64 leave room and the result's
  // error code needs no check.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

nlohmann::ordered_json ToJson(const ServiceValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::ordered_json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>) {
          // Through the float's own shortest text, so 0.1f is written 0.1 and
          // not as the double it widens to.
          if (!std::isfinite(v)) return ShortestText(v);
          const std::string text = ShortestText(v);
          double widened = 0;
          std::from_chars(text.data(), text.data() + text.size(), widened);
          return widened;
        } else if constexpr (std::is_same_v<T, double>) {
          // JSON has no infinity or NaN, so these become strings such as "inf".
          if (!std::isfinite(v)) return ShortestText(v);
          return v;
        } else {
          return v;
        }
      },
      value);
}

}  // namespace service_clients
