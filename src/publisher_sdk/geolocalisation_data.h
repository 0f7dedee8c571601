#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace BriskInternal {

/// The IP-geolocation service's answer: where the player's connection comes
/// from. Every field is text, as the service's JSON names it.
struct GeolocalisationData {
  static constexpr const char* status_success = "success";

  std::string status;
  std::string country;
  std::string countryCode;
  std::string region;
  std::string regionName;
  std::string city;
  std::string zip;
  std::string lat;
  std::string lon;
  std::string timezone;
  std::string isp;
  std::string org;
  std::string query;

  bool Success() const { return status == status_success; }

  /// What a log line may show of the answer: whether it succeeded and the
  /// country code. The rest (the player's IP address in `query`, the
  /// coordinates, the town, the provider) identifies a person and is never
  /// written anywhere.
  std::string ToString() const;

  /// Reads the service's answer: a JSON object whose fields are texts (a
  /// number is taken as its text). Nothing, with `error` saying why in a few
  /// words (never quoting the answer), when it is not JSON, not an object,
  /// has a field of another kind, lacks "status", or claims success without
  /// a "countryCode".
  static std::optional<GeolocalisationData> Parse(std::string_view body, std::string* error);
};

}  // namespace BriskInternal
