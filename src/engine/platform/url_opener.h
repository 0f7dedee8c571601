#pragma once

#include <functional>
#include <string>

namespace engine {

/// Opening an address in the system's browser (a privacy policy, a store
/// page). Only http:// and https:// addresses are opened; anything else is
/// refused with a warning. With a window the system browser is asked; a run
/// without one (headless, tests) only logs the address.
class UrlOpener {
 public:
  /// True when the address was handed on (to the browser, the log or the
  /// test's opener).
  static bool OpenURL(const std::string& url);
  /// Tests put their own opener in the browser's place; null restores it.
  static void SetOpener(std::function<void(const std::string&)> opener);
};

}  // namespace engine
