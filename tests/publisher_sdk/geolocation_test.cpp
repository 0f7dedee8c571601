/*
 * Checks the country lookup over real HTTP, against a small server that runs on its own thread on
 * the loopback. A test points the settings at one of the server's paths, asks for the data and
 * steps frames until one of the two callbacks has filled an Outcome. Answers arrive during frames
 * but the network takes real time, so the waiting loops sleep, step and give up at a deadline. The
 * tests also check that personal details stay out of the written records, and that the country
 * found settles the privacy choice of a first start.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/http.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/geolocalisation_utility.h"
#include "publisher_sdk/privacy_settings_pop_up.h"
#include "publisher_sdk/sdk_fixture.h"

namespace {

using Brisk::BriskSDK;
using BriskInternal::BriskPrivacyManager;
using BriskInternal::BriskSDKSettings;
using BriskInternal::GeolocalisationData;
using BriskInternal::GeolocalisationUtility;
using engine::LogLevel;
using sdk_testing::SdkTest;

// What the player's answer holds that must never be written anywhere.
constexpr const char* kPlayerIp = "203.0.113.77";
// Kept as text: the answer carries it as a JSON number, and the parsed data is expected to give
// back the same digits.
constexpr const char* kLatitude = "48.8566";
const std::string kGoodAnswer =
    std::string(R"({"status":"success","country":"France","countryCode":"FR","region":"IDF",)") +
    R"("regionName":"Ile-de-France","city":"Paris","zip":"75001","lat":)" + kLatitude +
    R"(,"lon":2.3522,"timezone":"Europe/Paris","isp":"Example ISP","org":"Example",)" +
    R"("query":")" + kPlayerIp + R"("})";

// A geolocation service on the loopback, answering each path its own way.
class LocalService {
 public:
  LocalService() {
    // Builds a handler with a fixed answer. The body is captured by value because the handler is
    // called long after this lambda and its arguments are gone.
    auto json = [](const std::string& body, int status = 200) {
      return [body, status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
      };
    };
    server_.Get("/good", json(kGoodAnswer));
    server_.Get("/fail", json(std::string(R"({"status":"fail","message":"reserved range",)") +
                              R"("query":")" + kPlayerIp + R"("})"));
    // The body is the good answer, so the 503 status alone has to make it unusable.
    server_.Get("/unavailable", json(kGoodAnswer, 503));
    // The text stops inside a string, with neither closing quote nor brace. It still contains the
    // player's address, which must not leak through the message about invalid JSON.
    server_.Get("/invalid", json(std::string(R"({"status":"success","query":")") + kPlayerIp));
    server_.Get("/array", json("[\"success\", \"FR\"]"));
    server_.Get("/wrongtype", json(R"({"status":"success","countryCode":["FR"]})"));
    server_.Get("/missing", json(R"({"status":"success","country":"France"})"));
    server_.Get("/nostatus", json(R"({"countryCode":"FR"})"));
    // Ten mebibytes of spaces before a good answer. JSON allows leading spaces, so it is the
    // length, far above the limit of 65536 bytes, that must get it refused.
    server_.Get("/huge", json(std::string(size_t{10} << 20, ' ') + kGoodAnswer));
    // A chunked answer announces no length in advance, so the limit has to be applied while the
    // data arrives.
    server_.Get("/hugechunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
        const std::string spaces(size_t{1} << 20, ' ');
        // Stops writing once the client has closed the connection, which it may do as soon as the
        // limit is passed.
        for (int i = 0; i < 10 && sink.is_writable(); ++i) sink.write(spaces.data(), spaces.size());
        sink.done();
        return true;
      });
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer until Release(), but for ten seconds at most, so a forgotten release
      // cannot block the server's thread for good.
      release_.wait_for(std::chrono::seconds(10));
      res.set_content(kGoodAnswer, "application/json");
    });
    // Bound and listening from here on: a request made before the loop runs waits for it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalService() {
    // Release comes first: a handler still waiting in /slow would otherwise keep the join below
    // waiting too. The join is required, since destroying a running std::thread ends the program.
    Release();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  /// Lets a held /slow answer go.
  void Release() {
    // A promise can be set once and throws the second time. The exchange lets a test release the
    // answer and the destructor call this again.
    if (!released_.exchange(true)) releaseSignal_.set_value();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::promise<void> releaseSignal_;
  // Built from the promise above, so it must stay declared after it. It is shared because more
  // than one handler may wait on it.
  std::shared_future<void> release_ = releaseSignal_.get_future().share();
  std::atomic<bool> released_{false};
};

// An empty component, there to ask for the data from an object that a test can destroy.
class Asker : public engine::Behaviour {};

// A port of the loopback that nobody listens on: taken, never listened on, given back.
std::string RefusingUrl() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero, which makes bind pick a free one; getsockname then tells which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/good";
}

class GeolocationTest : public SdkTest {
 protected:
  // The SDK has already gone through a default first start when a test body begins, so the privacy
  // manager exists and can serve as the asker.
  void SetUp() override {
    SdkTest::SetUp();
    StartSdk();
    Step();
  }

  // Replaces the settings as a whole, so anything not set here goes back to its default. Call it
  // before Fetch.
  void Configure(const std::string& url, float timeout = 5) {
    BriskSDKSettings s;
    s.geolocalisationServiceUrl = url;
    s.geolocalisationTimeOut = timeout;
    BriskSDK::SetSettings(s);
  }

  // At most one of the two is expected to be set: the data by the success callback, the flag by
  // the failure callback.
  struct Outcome {
    std::optional<GeolocalisationData> data;
    bool failed = false;
    bool answered() const { return data.has_value() || failed; }
  };

  // Frames go on, each a few real milliseconds long, until the answer comes.
  void WaitFor(const Outcome& outcome, double seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The deadline makes a lost answer fail the checks that follow instead of hanging the run.
    while (!outcome.answered() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Step();
    }
  }

  // Both callbacks keep a reference to the outcome, so it must live until the answer has come or
  // the request can no longer be answered.
  void Fetch(Outcome& outcome, engine::Behaviour* asker = nullptr) {
    if (!asker) asker = BriskPrivacyManager::Instance();
    GeolocalisationUtility::FetchGeolocalisationData(
        asker, [&outcome](const GeolocalisationData& data) { outcome.data = data; },
        [&outcome] { outcome.failed = true; });
  }

  // Neither the log nor the services' record ever shows where the player is.
  void ExpectNothingPersonalWritten(const engine::ScopedLogCapture& log) const {
    for (const char* personal : {kPlayerIp, kLatitude, "Paris", "Example ISP"})
      EXPECT_FALSE(log.Contains(personal)) << personal;
    // The services' record must hold neither the player's address nor the address that was asked.
    for (const auto& line : LogLines()) {
      EXPECT_EQ(line.dump().find(kPlayerIp), std::string::npos) << line.dump();
      EXPECT_EQ(line.dump().find("127.0.0.1"), std::string::npos) << line.dump();
    }
  }

  // As a member it is listening before SetUp and is destroyed after TearDown, so the server
  // outlasts the engine's use of it in each test.
  LocalService service;
};

TEST_F(GeolocationTest, AGoodAnswerIsParsedAndOnlyItsCountryIsLogged) {
  engine::ScopedLogCapture log;
  Configure(service.Url("/good"));
  Outcome outcome;
  Fetch(outcome);
  WaitFor(outcome);
  ASSERT_TRUE(outcome.data) << "failed: " << outcome.failed;
  EXPECT_TRUE(outcome.data->Success());
  EXPECT_EQ(outcome.data->countryCode, "FR");
  EXPECT_EQ(outcome.data->country, "France");
  // The player's address does reach the caller in the data; it is the written records that must
  // not have it.
  EXPECT_EQ(outcome.data->query, kPlayerIp);
  EXPECT_EQ(outcome.data->lat, kLatitude);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  EXPECT_TRUE(log.Contains("geolocalisationData = Success = True | countryCode = FR"));
  ExpectNothingPersonalWritten(log);
  // The services' record has the call and how it ended.
  const auto delivered = Calls("geolocation", "get");
  // Two lines for one request: the call itself, then its delivery with the HTTP status.
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1]["kind"], "deliver");
  EXPECT_EQ(delivered[1]["status"], 200);
}

// Every way an answer can be unusable ends in the failure path, after one
// warning, without the main thread waiting for it.
TEST_F(GeolocationTest, EveryBadAnswerTakesTheFailurePathWithOneWarning) {
  struct Case {
    std::string url;
    const char* warning;
  };
  const Case cases[] = {
      {RefusingUrl(), "Network Error : error = "},
      {service.Url("/unavailable"), "Network Error : error = HTTP status 503"},
      {service.Url("/huge"), "longer than 65536 bytes"},
      {service.Url("/hugechunked"), "longer than 65536 bytes"},
      {service.Url("/invalid"), "Could not get geo data : the answer is not JSON"},
      {service.Url("/array"), "Could not get geo data : the answer is not a JSON object"},
      {service.Url("/wrongtype"), "Could not get geo data : \"countryCode\" is not a text"},
      {service.Url("/missing"), "Could not get geo data : a successful answer has no"},
      {service.Url("/nostatus"), "Could not get geo data : the answer has no \"status\""},
      {service.Url("/fail"),
       "Geolocalisation data request fail : geolocalisationData = Success "
       "= False | countryCode = "},
      {"ftp://127.0.0.1/good", "only http:// and https:// addresses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::ScopedLogCapture log;
    Configure(c.url);
    Outcome outcome;
    Fetch(outcome);
    // Even an address refused for its scheme must not fail inside the call: the failure comes in a
    // later frame.
    EXPECT_FALSE(outcome.answered());
    WaitFor(outcome);
    EXPECT_TRUE(outcome.failed);
    EXPECT_FALSE(outcome.data);
    // The empty text counts all warnings, so together with the next check the single warning is
    // the expected one.
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
    ExpectNothingPersonalWritten(log);
  }
}

TEST_F(GeolocationTest, ASlowServiceTimesOutWhileTheFramesGoOn) {
  engine::ScopedLogCapture log;
  Configure(service.Url("/slow"), 0.3f);
  Outcome outcome;
  Fetch(outcome);
  // The server holds its answer; the frames do not wait for it.
  for (int i = 0; i < 20; ++i) Step();
  // Twenty default frames are 0.4 s of game time, more than the 0.3 s timeout, and there is still
  // no answer: the timeout runs on real time, and these frames do not sleep.
  EXPECT_FALSE(outcome.answered());
  WaitFor(outcome);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Network Error : error = no answer within 300 ms"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 1);
}

TEST_F(GeolocationTest, WithoutAnAddressItFailsAtOnceAndTheNetworkIsNotUsed) {
  Configure("");
  Outcome outcome;
  Fetch(outcome);
  // No frame is stepped between the call and this check, so without an address the failure
  // callback runs inside the call.
  EXPECT_TRUE(outcome.failed);
  EXPECT_TRUE(Calls("geolocation", "get").empty());
  EXPECT_EQ(engine::Http::InFlight(), 0u);
}

// A run that ends with a request in flight waits for its thread and hears
// nothing from it afterwards; an asker that is gone gets no answer.
TEST_F(GeolocationTest, ARequestOutlivesNeitherItsAskerNorTheRun) {
  Configure(service.Url("/good"));
  engine::GameObject* asker = engine::GameObject::Create("Asker");
  Outcome early;
  {
    engine::ScopedLogCapture log;
    Fetch(early, asker->AddComponent<Asker>());
    // Destroyed before any frame is stepped, so the answer can only be handed over once the asker
    // is gone.
    engine::DestroyImmediate(asker);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the log line, because the outcome is expected to stay unanswered.
    while (!log.Contains("answer dropped") && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Step();
    }
    EXPECT_TRUE(log.Contains("the asking component is gone; answer dropped"));
    EXPECT_FALSE(early.answered());
  }

  // A timeout of 30 s keeps the request from ending by itself, so it is still in flight when the
  // engine is reset.
  Configure(service.Url("/slow"), 30);
  Outcome late;
  Fetch(late);
  ASSERT_EQ(engine::Http::InFlight(), 1u);
  testing_support::ResetEngine();
  // The count is back to zero when the reset returns, before the server is told to let its answer
  // go.
  EXPECT_EQ(engine::Http::InFlight(), 0u);
  service.Release();
  StartSdk();
  // Half a second of frames in the new run gives a stale answer the chance to show up; this wait
  // is expected to run out.
  WaitFor(late, 0.5);
  EXPECT_FALSE(late.answered());
}

// The country decides whether the first start asks the player, when the
// settings say so.
TEST_F(GeolocationTest, TheCountryDecidesWhetherTheFirstStartAsksThePlayer) {
  struct Case {
    std::string url;
    std::vector<std::string> countries;
    bool exclusionList;
    bool managed;
    const char* logged;
  };
  // The service answers FR, compared in lower case. On an exclusion list a listed country is not
  // managed and an unlisted one is; on an inclusion list a listed one is managed. Without a
  // country the player is asked, whatever the list holds.
  const Case cases[] = {
      {service.Url("/good"), {"fr"}, true, false, "countryCode = fr"},
      {service.Url("/good"), {"de"}, true, true, "countryCode = fr"},
      {service.Url("/good"), {"fr"}, false, true, "countryCode = fr"},
      {service.Url("/fail"), {}, true, true, "countryCode = undefined"},
      {"", {"fr"}, true, true, "countryCode = undefined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + (c.exclusionList ? " exclusion" : " inclusion"));
    // The base SetUp is called, not this fixture's own, which would start the SDK before the
    // settings of the case are in place.
    TearDown();
    SdkTest::SetUp();
    engine::ScopedLogCapture log;
    BriskSDKSettings s;
    s.useGeolocalisationForPrivacyManagement = true;
    s.geolocalisationServiceUrl = c.url;
    BriskSDK::SetSettings(s);
    StartSdk();
    BriskPrivacyManager* manager = BriskPrivacyManager::Instance();
    // The list is set between the start and the first frame, because that frame begins the choice
    // that reads it.
    manager->managedPrivacyCountryCode = c.countries;
    manager->useManagedListAsExclusionList = c.exclusionList;
    Step();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!manager->hasSelectedIfManagePrivacy && std::chrono::steady_clock::now() < deadline) {
      // Nothing starts while the service is asked.
      ASSERT_TRUE(BriskInternal::BriskAnalyticsManager::Instance()->analyticsManagers.empty());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Step();
    }
    EXPECT_EQ(BriskPrivacyManager::ManagePrivacy(), c.managed);
    EXPECT_EQ(manager->popUp->IsOpen(), c.managed);
    // An open pop-up and a finished initialisation exclude each other: a managed first start stays
    // unfinished until the player answers.
    EXPECT_EQ(manager->IsInitializationOver(), !c.managed);
    EXPECT_TRUE(log.Contains(std::string("SelectToManagePrivacy : managePrivacy = ") +
                             (c.managed ? "True" : "False") + " | " + c.logged));
  }
}

}  // namespace
