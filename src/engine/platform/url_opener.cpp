#include "engine/platform/url_opener.h"

#include <SDL.h>

#include <cctype>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/platform/web_address.h"

namespace engine {
namespace {

std::function<void(const std::string&)>& TestOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

const StaticResetRegistration kReset([] { TestOpener() = nullptr; });

// What a log line may quote of an address: printable and short.
std::string Printable(const std::string& url) {
  std::string out;
  for (char c : url.substr(0, 200)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return url.size() > 200 ? out + "..." : out;
}

}  // namespace

bool UrlOpener::OpenURL(const std::string& url) {
  // Addresses come from settings and designer data; only web pages are
  // opened, never a file, a program or a command of the system.
  if (!IsWebAddress(url)) {
    Log::Warning("UrlOpener : OpenURL : not a web address, not opened: \"" + Printable(url) + "\"");
    return false;
  }
  if (TestOpener()) {
    TestOpener()(url);
    return true;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Info("UrlOpener : OpenURL : " + Printable(url) + " (no window: logged only)");
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("UrlOpener : OpenURL : the system could not open " + Printable(url) + ": " +
                 SDL_GetError());
    return false;
  }
  Log::Info("UrlOpener : OpenURL : " + Printable(url));
  return true;
}

void UrlOpener::SetOpener(std::function<void(const std::string&)> opener) {
  TestOpener() = std::move(opener);
}

}  // namespace engine
