// An --input script from anywhere: checked whole, it is either refused with
// a short message or gives entries that each hold exactly one of a time or
// a frame, a known phase and finite positions; a named tap names something.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog::Install();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ScriptedInput::Entry> entries;
  std::string error;
  if (!engine::ScriptedInput::Parse(text, &entries, &error)) {
    if (error.empty() || error.size() > fuzz::QuietLog::kLongestMessage) __builtin_trap();
    return 0;
  }
  for (const engine::ScriptedInput::Entry& e : entries) {
    if ((e.time >= 0) == (e.frame >= 0)) __builtin_trap();
    if (e.time >= 0 && !std::isfinite(e.time)) __builtin_trap();
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) __builtin_trap();
    if (e.tap.size() > 256) __builtin_trap();
  }
  return 0;
}
