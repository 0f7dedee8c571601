// The IP-geolocation service's answer, from whatever server answers the
// address: taken as a record of texts or refused with a few words of its
// own, never a crash, and never a message that quotes the answer (it
// carries the player's address and whereabouts).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "publisher_sdk/geolocalisation_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog::Install();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = BriskInternal::GeolocalisationData::Parse(text, &error);
  if (!record) {
    if (error.empty() || error.size() > 64) __builtin_trap();
    return 0;
  }
  if (record->status.empty()) __builtin_trap();
  if (record->Success() && record->countryCode.empty()) __builtin_trap();
  // What a log may show holds the country code and nothing else of the answer.
  if (record->ToString().size() > 40 + record->countryCode.size()) __builtin_trap();
  return 0;
}
