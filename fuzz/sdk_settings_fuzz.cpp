// The SDK's settings asset, as a build ships it or a player's device holds
// it: read over the defaults, any key of the wrong kind skipped with a short
// warning, never a crash or an out-of-range conversion.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/json_input.h"
#include "fuzz_support.h"
#include "publisher_sdk/brisk_sdk_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog::Install();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json document;
  std::string error;
  if (!engine::JsonInput::Parse(text, &document, &error)) return 0;
  const BriskInternal::BriskSDKSettings settings =
      BriskInternal::BriskSDKSettings::FromJson(document);
  if (settings.eventsBufferCapacity < 1 || !(settings.remoteConfigFetchTimeOut > 0))
    __builtin_trap();
  return 0;
}
