/*
 * Writes the SDK's log lines, ordinary ones only if the settings allow it, and turns floats into
 * text for them.
 */
#include "publisher_sdk/brisk_sdk_log.h"

#include <charconv>

#include "engine/core/log.h"
#include "publisher_sdk/brisk_sdk.h"

namespace BriskInternal {

void BriskSDKLog::Log(std::string_view message) {
  if (Brisk::BriskSDK::Settings().UseLog()) engine::Log::Info(message);
}

void BriskSDKLog::LogWarning(std::string_view message) { engine::Log::Warning(message); }

void BriskSDKLog::LogError(std::string_view message) { engine::Log::Error(message); }

std::string FloatText(float value) {
  char buffer[48];
  // No terminating zero is written, so the string is cut at the returned end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace BriskInternal
