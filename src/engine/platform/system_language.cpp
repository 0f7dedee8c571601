/*
 * Maps locale names to language values, and those values to English names, through one table, and
 * answers which language is in force. Current looks at the override first and asks SDL only when
 * none is set, passing the first preferred locale through FromLocaleName. The override is shared
 * by the whole process, and a callback registered for static resets empties it.
 */
#include "engine/platform/system_language.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include <string>

#include "engine/core/static_reset.h"

namespace engine {
namespace {

std::optional<SystemLanguage>& Override() {
  static std::optional<SystemLanguage> value;
  return value;
}

const StaticResetRegistration kReset([] { Override().reset(); });

struct Named {
  const char* code;
  const char* name;
  SystemLanguage language;
};

// clang-format off
constexpr Named kLanguages[] = {
  {"en", "English", SystemLanguage::English},     {"fr", "French", SystemLanguage::French},
  {"de", "German", SystemLanguage::German},       {"es", "Spanish", SystemLanguage::Spanish},
  {"pt", "Portuguese", SystemLanguage::Portuguese}, {"ru", "Russian", SystemLanguage::Russian},
  {"ja", "Japanese", SystemLanguage::Japanese},   {"it", "Italian", SystemLanguage::Italian},
  {"nl", "Dutch", SystemLanguage::Dutch},         {"pl", "Polish", SystemLanguage::Polish},
  {"tr", "Turkish", SystemLanguage::Turkish},     {"zh", "Chinese", SystemLanguage::Chinese},
  {"ko", "Korean", SystemLanguage::Korean},       {"ar", "Arabic", SystemLanguage::Arabic},
};
// clang-format on

}  // namespace

// Only the leading run of ASCII letters counts, lowercased by hand so the C locale plays no part:
// "pt_BR.UTF-8" stops at the underscore and gives "pt", Portuguese. The whole run must match a
// code, so "eng" and an empty name both give Unknown.
SystemLanguage SystemLanguages::FromLocaleName(std::string_view name) {
  size_t end = 0;
  while (end < name.size() &&
         ((name[end] >= 'a' && name[end] <= 'z') || (name[end] >= 'A' && name[end] <= 'Z')))
    ++end;
  std::string code(name.substr(0, end));
  for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const Named& named : kLanguages) {
    if (code == named.code) return named.language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguages::Current() {
  if (Override()) return *Override();
  SDL_Locale* locales = SDL_GetPreferredLocales();
  SystemLanguage found = SystemLanguage::Unknown;
  if (locales && locales[0].language) found = FromLocaleName(locales[0].language);
  // The list belongs to the caller and is freed here, after its text has been turned into an enum
  // value. SDL_free accepts null.
  SDL_free(locales);
  return found;
}

void SystemLanguages::SetOverride(std::optional<SystemLanguage> language) { Override() = language; }

const char* SystemLanguages::Name(SystemLanguage language) {
  for (const Named& named : kLanguages) {
    if (named.language == language) return named.name;
  }
  return "Unknown";
}

}  // namespace engine
