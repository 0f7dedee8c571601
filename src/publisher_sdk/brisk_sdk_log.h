#pragma once

#include <string>
#include <string_view>

namespace BriskInternal {

/// The SDK's log wrapper: messages are written unchanged, without prefix.
class BriskSDKLog {
 public:
  /// An ordinary line, only when the settings' `showBriskSDKDebugLogInBuild` is set.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};

/// "True" / "False", as every SDK log line writes booleans.
inline const char* BoolText(bool value) { return value ? "True" : "False"; }
/// Shortest text that reads back as the same float, with "." whatever the locale.
std::string FloatText(float value);

}  // namespace BriskInternal
