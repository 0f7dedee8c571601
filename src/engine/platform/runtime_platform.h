#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The platform the program runs on, as data can name it.
enum class RuntimePlatform : int32_t {
  LinuxPlayer = 0,
  WindowsPlayer = 1,
  OSXPlayer = 2,
  Android = 3,
  IPhonePlayer = 4
};

/// Decided when the program is built: one binary runs on one platform.
constexpr RuntimePlatform CurrentPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(STEPDASH_IOS)
  return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace engine
