#pragma once

#include <cctype>
#include <string>

namespace engine {

/// An http:// or https:// address (the scheme in any case) with something
/// after the scheme: the only kind the platform fetches or opens.
inline bool IsWebAddress(const std::string& url) {
  for (const std::string scheme : {"http://", "https://"}) {
    if (url.size() <= scheme.size()) continue;
    bool same = true;
    for (size_t i = 0; i < scheme.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
    if (same) return true;
  }
  return false;
}

}  // namespace engine
