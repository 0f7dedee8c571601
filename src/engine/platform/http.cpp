/*
 * Runs each HTTP GET as a blocking curl transfer on a thread of its own and hands the result to a
 * callback on that thread. Thread and registry share a pair of flags: the registry raises
 * `cancelled`, which the transfer polls through curl's progress callback, and the thread raises
 * `finished` as its last act. Finished threads stay listed until the next GET or a cancel joins
 * them. Cancelling blocks until the listed threads have ended, so it must not be called from one
 * of them.
 */
#include "engine/platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/static_reset.h"
#include "engine/platform/web_address.h"

namespace engine {
namespace {

// What a GET's thread shares with the registry.
struct Flight {
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
};

// Destroying a std::thread that is still joinable ends the program, so an entry is joined before
// it is dropped.
struct Worker {
  std::thread thread;
  std::shared_ptr<Flight> flight;
};

// The workers in flight. Joined at every engine reset and, at the latest,
// when the program ends: a thread left running past main would outlive the
// callbacks it is about to call.
class Registry {
 public:
  ~Registry() { CancelAll(); }

  void Add(std::thread thread, std::shared_ptr<Flight> flight) {
    std::lock_guard lock(mutex_);
    ReapFinished();
    workers_.push_back({std::move(thread), std::move(flight)});
  }

  // The list is swapped out under the lock and joined without it, so a callback still running can
  // call Get or InFlight without a deadlock. All flags go up before the first join, which lets the
  // threads wind down side by side.
  void CancelAll() {
    std::vector<Worker> leaving;
    {
      std::lock_guard lock(mutex_);
      leaving.swap(workers_);
    }
    for (Worker& w : leaving) w.flight->cancelled = true;
    for (Worker& w : leaving) w.thread.join();
  }

  size_t InFlight() {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    // `finished` goes up after the callback returns, so a GET whose callback is still running
    // counts here.
    for (const Worker& w : workers_) count += w.flight->finished ? 0 : 1;
    return count;
  }

 private:
  void ReapFinished() {
    for (size_t i = 0; i < workers_.size();) {
      if (workers_[i].flight->finished) {
        workers_[i].thread.join();
        // Erasing moves the next worker into slot i, so the index stays put.
        workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }

  std::mutex mutex_;
  std::vector<Worker> workers_;
};

Registry& Workers() {
  static Registry registry;
  return registry;
}

const StaticResetRegistration kReset(&Http::CancelAll);

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool overflowed = false;
  const Flight* flight = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // A chunk that would pass the cap is dropped whole: with a cap of 65536 and 60000 bytes held,
  // 10000 more are refused while 5536 still fit. The flag lets Fetch tell this write error from
  // others.
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->overflowed = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const Transfer*>(user)->flight->cancelled ? 1 : 0;
}

HttpResponse Fetch(const HttpRequest& request, const Flight& flight) {
  HttpResponse response;
  if (!IsWebAddress(request.url)) {
    response.outcome = HttpResponse::Outcome::Refused;
    response.error = "only http:// and https:// addresses are fetched";
    return response;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the HTTP library could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.maxBytes = request.maxBodyBytes;
  transfer.flight = &flight;
  // Zero would mean no limit at all to curl; an hour is more than any answer deserves.
  const double wantedMs = request.timeoutSeconds * 1000.0;
  // 5 s gives 5000 ms, and 7200 s is held to 3600000. Zero, negative and NaN fail the comparison
  // and become 1 ms. Taking the minimum before the cast keeps the value within a long.
  const long timeoutMs = wantedMs > 1 ? static_cast<long>(std::min(wantedMs, 3600.0 * 1000.0)) : 1L;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // Worker threads must not take signals for time-outs.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A 301 or 302 therefore comes back as an ordinary answer with that status.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // The loopback never goes through a proxy (the tests' local servers).
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Stepdash");
  // A declared length over the cap is refused before anything is read.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // curl skips the progress function unless this is 0; a cancelled transfer would then run on to
  // its end or its time-out.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(curl);
  // CURLE_OK means the exchange completed, not that the server agreed: a 404 is Answered too, so
  // `status` still has to be looked at.
  if (code == CURLE_OK) {
    response.outcome = HttpResponse::Outcome::Answered;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    response.outcome = HttpResponse::Outcome::TimedOut;
    response.error = "no answer within " + std::to_string(timeoutMs) + " ms";
  } else if (transfer.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
    response.outcome = HttpResponse::Outcome::TooLarge;
    response.error = "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    response.outcome = HttpResponse::Outcome::Refused;
    response.error = curl_easy_strerror(code);
  } else {
    response.outcome = HttpResponse::Outcome::NetworkError;
    response.error = curl_easy_strerror(code);
  }
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace

void Http::Get(const HttpRequest& request, std::function<void(HttpResponse)> done) {
  // Global set-up has to be complete before the first easy handle exists; simultaneous first calls
  // wait here for the one that runs it.
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  auto flight = std::make_shared<Flight>();
  // The lambda holds its own copy of the request, so the caller's may go at once. An exception
  // leaving `done` would end the program.
  std::thread thread([request, done = std::move(done), flight] {
    HttpResponse response = Fetch(request, *flight);
    // Tested once: a cancel arriving after this no longer stops the callback, and CancelAll waits
    // for it to return.
    if (!flight->cancelled && done) done(std::move(response));
    flight->finished = true;
  });
  Workers().Add(std::move(thread), std::move(flight));
}

void Http::CancelAll() { Workers().CancelAll(); }

size_t Http::InFlight() { return Workers().InFlight(); }

}  // namespace engine
