#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_manager.h"
#include "service_clients/service_clients.h"
#include "service_clients/service_log.h"
#include "service_clients/service_runner.h"
#include "service_clients/service_script.h"
#include "support/engine_fixture.h"

namespace sdk_testing {

/// The SDK over the service stand-ins in a fresh data directory, on a
/// scripted clock that advances with the frames.
class SdkTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "stepdash-sdk-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    previousDataDir = engine::Paths::DataDirectory();
    engine::Paths::SetDataDirectory(dir);
    engine::KeyValueStore::Open(dir + "/store.sqlite3");
    engine::Time::SetClock(&clock);
    Brisk::BriskSDK::ResetForNextRun();
    service_clients::ResetAllServices();
    service_clients::ServiceLog::Open(LogPath());
    Brisk::BriskSDK::SetSettings(BriskInternal::BriskSDKSettings());
  }

  void TearDown() override {
    testing_support::ResetEngine();
    Brisk::BriskSDK::ResetForNextRun();
    service_clients::ResetAllServices();
    engine::KeyValueStore::Close();
    engine::Paths::SetDataDirectory(previousDataDir);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    EngineTest::TearDown();
  }

  std::string LogPath() const { return dir + "/services.jsonl"; }

  void Script(const nlohmann::json& script) {
    service_clients::ServiceScript parsed;
    std::string error;
    ASSERT_TRUE(service_clients::ServiceScript::Parse(script, &parsed, &error)) << error;
    service_clients::ServiceScript::SetCurrent(parsed);
  }

  /// The SDK root, as the first scene carries it. Without `withAds` its ads
  /// manager is left out, so a test of another part sees only that part's
  /// events and not the ad funnel's.
  static void StartSdk(bool withAds = false) {
    engine::GameObject* root = engine::GameObject::Create("BriskSDKManager");
    // Inactive until its templates are set: the root builds its managers when it wakes.
    root->SetActive(false);
    auto* manager = root->AddComponent<BriskInternal::BriskSDKManager>();
    if (!withAds) manager->adsManager = engine::Template{};
    root->SetActive(true);
  }

  // Each frame's worker-thread deliveries land before the next frame, so a
  // loaded machine plays the same frames as an idle one.
  void Step(int count = 1, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(dt);
      engine::Engine::Frame(dt);
      service_clients::ServiceRunner::WaitForWorker(5.0);
    }
  }

  std::vector<nlohmann::ordered_json> LogLines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(LogPath());
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
    }
    return lines;
  }

  /// Lines of `service` whose call is `call`.
  std::vector<nlohmann::ordered_json> Calls(const std::string& service,
                                            const std::string& call) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& line : LogLines()) {
      if (line["service"] == service && line["call"] == call) out.push_back(line);
    }
    return out;
  }

  /// Names of the events `service` received, in order.
  std::vector<std::string> EventNames(const std::string& service) const {
    const std::string call = service == "appEvents"
                                 ? "logAppEvent"
                                 : (service == "analytics" ? "logEvent" : "sendEvent");
    std::vector<std::string> names;
    for (auto& line : Calls(service, call)) names.push_back(line["name"]);
    return names;
  }

  std::string dir;
  std::string previousDataDir;
  engine::ManualClock clock;
};

}  // namespace sdk_testing
