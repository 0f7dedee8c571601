// The services script (--services FILE), which also carries the remote
// configuration's answer: accepted whole or refused with a short message
// naming the key.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/json_input.h"
#include "fuzz_support.h"
#include "service_clients/service_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog::Install();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json document;
  std::string error;
  if (!engine::JsonInput::Parse(text, &document, &error)) return 0;
  service_clients::ServiceScript script;
  if (!service_clients::ServiceScript::Parse(document, &script, &error)) {
    if (error.empty() || error.size() > fuzz::QuietLog::kLongestMessage) __builtin_trap();
    return 0;
  }
  if (!(script.appEventsInitSeconds >= 0) || !(script.dependenciesSeconds >= 0) ||
      !(script.fetchSeconds >= 0)) {
    // A negative or NaN wait would be no wait the stand-ins could keep.
    __builtin_trap();
  }
  return 0;
}
