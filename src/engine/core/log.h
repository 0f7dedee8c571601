#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// Where log lines go. Sinks are called under the log's lock, from any thread.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

/// The engine log: three levels, any number of sinks. Messages read
/// "Class : Operation : detail".
class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void ClearSinks();
  /// Lines below this level are dropped before they reach any sink.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
};

const char* LogLevelName(LogLevel level);

/// Writes to stderr: warnings and errors always, information when verbose.
class TerminalLogSink : public LogSink {
 public:
  explicit TerminalLogSink(LogLevel minimum = LogLevel::Warning) : minimum_(minimum) {}
  void Write(LogLevel level, std::string_view message) override;

 private:
  LogLevel minimum_;
};

/// Appends every line, with its level, to a file.
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  bool IsOpen() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view message) override;

 private:
  std::FILE* file_ = nullptr;
};

/// Keeps lines in memory so tests can assert on them.
class CaptureLogSink : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };
  void Write(LogLevel level, std::string_view message) override;
  std::vector<Line> Lines() const;
  /// Number of captured lines at `level` that contain `fragment`.
  int Count(LogLevel level, std::string_view fragment) const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

/// Adds a capture sink for the lifetime of the guard (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureLogSink& sink() { return *sink_; }
  int Count(LogLevel level, std::string_view fragment) const {
    return sink_->Count(level, fragment);
  }
  bool Contains(std::string_view fragment) const { return sink_->Contains(fragment); }

 private:
  std::shared_ptr<CaptureLogSink> sink_;
};

}  // namespace engine
