#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

/// One HTTP GET.
struct HttpRequest {
  /// Only http:// and https:// addresses are fetched; redirects are not followed.
  std::string url;
  /// The whole exchange, connection included, must end within this many seconds.
  double timeoutSeconds = 5;
  /// A longer answer is cut off and counts as a failure: an outside service
  /// cannot make us hold more than this in memory.
  size_t maxBodyBytes = size_t{64} << 10;
};

/// How a GET ended. `status` and `body` are meaningful for `Answered` only.
struct HttpResponse {
  enum class Outcome { Answered, NetworkError, TimedOut, TooLarge, Refused };
  Outcome outcome = Outcome::NetworkError;
  long status = 0;
  std::string body;
  /// What went wrong, in a few words, for a log line (never the body).
  std::string error;
};

/// HTTP on libcurl, off the main thread: each GET runs on a worker thread of
/// its own and hands its response to `done` on that thread, so a slow or
/// hostile server never holds a frame up. Callers hand the response back to
/// the main thread themselves.
class Http {
 public:
  /// Starts the GET and returns at once. An address that is not http(s) is
  /// refused without touching the network (`done` still runs, on a worker).
  static void Get(const HttpRequest& request, std::function<void(HttpResponse)> done);
  /// Aborts every GET in flight and waits for their threads; their `done`
  /// is not called. Runs at every engine reset, so no worker outlives a run.
  static void CancelAll();
  /// GETs started and not yet finished.
  static size_t InFlight();
};

}  // namespace engine
