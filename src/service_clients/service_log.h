#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace service_clients {

/// The stand-ins' record of everything they were asked and everything they
/// delivered, one JSON object a line:
/// {"t", "frame", "service", "kind": "call" | "deliver", "call", then what the
/// call carried: "name", "id", "properties", "value", "result"}.
///
/// The file is appended to, so the runs of one data directory form one
/// history; the event ids already in it are read back when it opens, and an
/// event whose id a service has already received is not written again (a
/// replay after a crash is never counted twice). Credentials never reach it.
/// Written on the main thread; the lock only keeps a stray caller safe.
///
/// The history is capped: a line that would take the file past its size
/// moves the file aside to the rotated name ("services.jsonl" becomes
/// "services.1.jsonl", replacing the one before) and starts a fresh one, so
/// what is kept lies between one and two sizes. The ids of the rotated file
/// still count when the log opens again.
class ServiceLog {
 public:
  static constexpr int64_t kDefaultMaxBytes = int64_t{4} << 20;

  /// Starts appending to `path` (closing any open file), which is rotated
  /// at once when an earlier run left it at `maxBytes` or more. False, with
  /// a warning, when the file cannot be written: the stand-ins then keep no log.
  static bool Open(const std::string& path, int64_t maxBytes = kDefaultMaxBytes);
  /// Where `path` goes when it is full: ".1" before its extension.
  static std::string RotatedPath(const std::string& path);
  static void Close();
  static bool IsOpen();
  static std::string Path();

  /// One line of `service`; `fields` are added after the common ones.
  static void Write(std::string_view service, std::string_view kind, std::string_view call,
                    const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
  /// True the first time `service` is handed event `id` (in this file's
  /// whole history), and then records it; id 0 means none and is always new.
  static bool FirstTime(std::string_view service, int64_t id);
};

}  // namespace service_clients
