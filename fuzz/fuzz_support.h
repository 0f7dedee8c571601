#pragma once

#include <memory>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

/// Keeps the log quiet and checks each message: a parser of outside input
/// may warn about anything, but its words stay short (a message that echoes
/// a hostile input whole is a fault of its own).
class QuietLog : public engine::LogSink {
 public:
  static constexpr size_t kLongestMessage = 1024;

  void Write(engine::LogLevel, std::string_view message) override {
    if (message.size() > kLongestMessage) __builtin_trap();
  }

  /// Installs one sink in place of the terminal's, once per process.
  static void Install() {
    static const bool installed = [] {
      engine::Log::ClearSinks();
      engine::Log::AddSink(std::make_shared<QuietLog>());
      return true;
    }();
    (void)installed;
  }
};

}  // namespace fuzz
