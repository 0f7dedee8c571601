#pragma once

#include <functional>
#include <string>

#include "engine/platform/http.h"

namespace service_clients {

/// The client of the IP-geolocation web service. Unlike the other services'
/// stand-ins this one is real: a GET of the configured address, over HTTP,
/// on a worker thread. The service log gets the call and, on the main
/// thread, how it ended (the HTTP status and the answer's size); never the
/// address, which may carry a key, nor the answer, which carries the
/// player's address and whereabouts.
class Geolocation {
 public:
  static constexpr const char* kService = "geolocation";
  /// Longest answer read: the service's answer is a few hundred bytes.
  static constexpr size_t kMaxAnswerBytes = size_t{64} << 10;

  /// `onAnswer` runs once, on a worker thread.
  static void Fetch(const std::string& url, double timeoutSeconds,
                    std::function<void(engine::HttpResponse)> onAnswer);
};

}  // namespace service_clients
