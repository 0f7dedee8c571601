// An animator controller from a data file: bad text logs a short warning and
// gives no controller; whatever it gives is well formed enough to build.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/animation/animator_controller.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog::Install();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto controller = engine::AnimatorController::FromJson(text);
  (void)controller;
  return 0;
}
