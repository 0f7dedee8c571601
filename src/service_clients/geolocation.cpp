/*
 * Fetches the geolocation answer over HTTP and passes the whole response to the caller, failures
 * included. Only a summary of the outcome goes to the service log.
 */
#include "service_clients/geolocation.h"

#include <utility>

#include "engine/core/main_thread_queue.h"
#include "service_clients/service_log.h"

namespace service_clients {
namespace {

const char* OutcomeName(engine::HttpResponse::Outcome outcome) {
  switch (outcome) {
    case engine::HttpResponse::Outcome::Answered:
      return "answered";
    case engine::HttpResponse::Outcome::NetworkError:
      return "networkError";
    case engine::HttpResponse::Outcome::TimedOut:
      return "timeout";
    case engine::HttpResponse::Outcome::TooLarge:
      return "tooLarge";
    case engine::HttpResponse::Outcome::Refused:
      return "refused";
  }
  // Reached only by a value outside the listed outcomes.
  return "networkError";
}

}  // namespace

void Geolocation::Fetch(const std::string& url, double timeoutSeconds,
                        std::function<void(engine::HttpResponse)> onAnswer) {
  ServiceLog::Write(kService, "call", "get", {{"timeoutSeconds", timeoutSeconds}});
  engine::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  // The limit is 64 << 10, or 65536 bytes.
  request.maxBodyBytes = kMaxAnswerBytes;
  engine::Http::Get(request, [onAnswer = std::move(onAnswer)](engine::HttpResponse response) {
    nlohmann::ordered_json fields{{"result", OutcomeName(response.outcome)}};
    // Other outcomes are logged by name alone, without a status or size.
    if (response.outcome == engine::HttpResponse::Outcome::Answered) {
      fields["status"] = response.status;
      fields["bytes"] = response.body.size();
    }
    // The log is the main thread's.
    engine::MainThreadQueue::Post(
        [fields = std::move(fields)] { ServiceLog::Write(kService, "deliver", "get", fields); });
    // The response is moved only now, after the log fields were read from it. The log entry is
    // merely queued, so the caller may have the answer before it is written. `onAnswer` must not
    // be empty.
    onAnswer(std::move(response));
  });
}

}  // namespace service_clients
