/*
 * Turns the geolocation service's JSON answer into a flat record of texts, or refuses it with a
 * short reason. Parse reads the document, copies the known fields and then checks the required
 * ones. A well-formed answer that reports failure is still returned, so callers must test
 * Success().
 */
#include "publisher_sdk/geolocalisation_data.h"

#include <utility>

#include "engine/platform/json_input.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

std::string GeolocalisationData::ToString() const {
  return std::string("Success = ") + BoolText(Success()) + " | countryCode = " + countryCode;
}

// `error` must not be null: each refusal writes to it unchecked. It is left untouched on success.
std::optional<GeolocalisationData> GeolocalisationData::Parse(std::string_view body,
                                                              std::string* error) {
  nlohmann::json document;
  engine::JsonLimits limits;
  limits.maxDepth = 4;
  std::string parseError;
  if (!engine::JsonInput::Parse(body, &document, &parseError, limits)) {
    // The parser's message may quote the answer: say only that it is not JSON.
    *error = "the answer is not JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    *error = "the answer is not a JSON object";
    return std::nullopt;
  }
  GeolocalisationData data;
  // Pairs each JSON key with the member it fills. A new field needs an entry here, or it stays
  // empty; keys not listed are ignored.
  const std::pair<const char*, std::string*> fields[] = {
      {"status", &data.status},
      {"country", &data.country},
      {"countryCode", &data.countryCode},
      {"region", &data.region},
      {"regionName", &data.regionName},
      {"city", &data.city},
      {"zip", &data.zip},
      {"lat", &data.lat},
      {"lon", &data.lon},
      {"timezone", &data.timezone},
      {"isp", &data.isp},
      {"org", &data.org},
      {"query", &data.query},
  };
  for (const auto& [name, out] : fields) {
    const auto found = document.find(name);
    // A missing or null field stays empty, which matters just for the two checked below.
    if (found == document.end() || found->is_null()) continue;
    // A number becomes its JSON text, so 48.5 is stored as "48.5". A boolean, array or object in a
    // listed field refuses the whole answer.
    if (found->is_string()) {
      *out = found->get<std::string>();
    } else if (found->is_number()) {
      *out = found->dump();
    } else {
      *error = std::string("\"") + name + "\" is not a text";
      return std::nullopt;
    }
  }
  if (data.status.empty()) {
    *error = "the answer has no \"status\"";
    return std::nullopt;
  }
  if (data.Success() && data.countryCode.empty()) {
    *error = "a successful answer has no \"countryCode\"";
    return std::nullopt;
  }
  return data;
}

}  // namespace BriskInternal
