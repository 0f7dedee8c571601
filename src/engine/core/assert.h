#pragma once

/// Checks of the engine's own invariants (an empty handle dereferenced, a
/// pass started from inside another), on in debug and sanitizer builds and
/// compiled out of the release build, which behaves as it always has.
#ifdef STEPDASH_ASSERTS
#define STEPDASH_ASSERT(condition, message)                                            \
  do {                                                                                 \
    if (!(condition)) ::engine::AssertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
#else
#define STEPDASH_ASSERT(condition, message) \
  do {                                      \
  } while (false)
#endif

namespace engine {

#ifdef STEPDASH_ASSERTS
inline constexpr bool kAssertsEnabled = true;
#else
inline constexpr bool kAssertsEnabled = false;
#endif

/// Prints the broken invariant and where, then aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace engine
