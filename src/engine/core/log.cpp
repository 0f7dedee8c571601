/*
 * Filters lines by a shared minimum level and passes them to the registered sinks, which print to
 * stderr, append to a file or keep them in memory. One mutex guards the level and the sink list
 * and stays held while sinks write, so a sink must not call back into Log. The in-memory sink has
 * its own lock, because its readers do not take the log's.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  LogLevel minimum = LogLevel::Info;
};

// Built on first use, so logging already works from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (level < s.minimum) return;
  for (auto& sink : s.sinks) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Drops every registration of this sink; one that was never added changes nothing.
  s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::ClearSinks() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.clear();
}

void Log::SetMinimumLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.minimum = level;
}

LogLevel Log::MinimumLevel() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.minimum;
}

void TerminalLogSink::Write(LogLevel level, std::string_view message) {
  // A second filter after the log's own: with the default Warning (1), an Info line (0) stops here
  // even if the log let it through.
  if (level < minimum_) return;
  // A string_view need not end in a null character, so its length goes in as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
               message.data());
}

// A failed open leaves file_ null, and Write then drops its lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
  if (!file_) return;
  std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
               message.data());
  // Flushing each line keeps it from being lost in the buffer if the program crashes.
  std::fflush(file_);
}

void CaptureLogSink::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(message)});
}

std::vector<CaptureLogSink::Line> CaptureLogSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int CaptureLogSink::Count(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    // An empty fragment matches at position 0, so it counts every line of that level.
    return line.level == level && line.message.find(fragment) != std::string::npos;
  }));
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.message.find(fragment) != std::string::npos;
  });
}

void CaptureLogSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) {
  Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace engine
