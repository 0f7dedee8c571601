// The bounded reader every outside JSON goes through: within its limits it
// never crashes or exhausts the stack, and what it accepts can be walked,
// printed, excerpted and converted to numbers without undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/json_input.h"

namespace {

void Walk(const nlohmann::json& value) {
  int i = 0;
  int64_t wide = 0;
  float f = 0;
  engine::JsonInput::ToInt(value, &i);
  engine::JsonInput::ToInt64(value, &wide);
  engine::JsonInput::ToFloat(value, &f);
  if (engine::JsonInput::Excerpt(value).size() > 4 * engine::JsonInput::kExcerptLength + 64)
    __builtin_trap();
  if (value.is_structured()) {
    for (const auto& child : value) Walk(child);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::JsonLimits limits;
  limits.maxBytes = 1 << 20;
  nlohmann::json value;
  std::string error;
  if (!engine::JsonInput::Parse(text, &value, &error, limits)) {
    if (error.empty() || error.size() > 256) __builtin_trap();
    return 0;
  }
  Walk(value);
  // Printing and comparing recurse: the depth limit is what keeps them safe.
  const std::string printed = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  nlohmann::json again;
  if (!engine::JsonInput::Parse(printed, &again, &error, limits)) __builtin_trap();
  return 0;
}
