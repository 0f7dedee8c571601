#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::UrlOpener;

class UrlOpenerTest : public testing_support::EngineTest {};

// Addresses come from settings and designer data: only web pages reach the
// system's browser, never a file, a script or something the opener could
// take for one of its own options.
TEST_F(UrlOpenerTest, OnlyWebAddressesAreOpened) {
  std::vector<std::string> opened;
  UrlOpener::SetOpener([&](const std::string& url) { opened.push_back(url); });
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org/", true},
      {"", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"example.org/privacy", false},
  };
  for (const Case& c : cases) {
    engine::ScopedLogCapture log;
    opened.clear();
    EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not a web address"), c.opens ? 0 : 1) << c.url;
  }
}

// Without a window (headless runs, tests) the address is only logged.
TEST_F(UrlOpenerTest, WithoutAWindowTheAddressIsOnlyLogged) {
  engine::ScopedLogCapture log;
  EXPECT_TRUE(UrlOpener::OpenURL("https://example.org/privacy"));
  EXPECT_TRUE(log.Contains("UrlOpener : OpenURL : https://example.org/privacy (no window"));
}

}  // namespace
