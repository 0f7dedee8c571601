#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The languages a device may say it speaks (the ones the game might
/// support, and Unknown for the rest).
enum class SystemLanguage {
  Unknown,
  English,
  French,
  German,
  Spanish,
  Portuguese,
  Russian,
  Japanese,
  Italian,
  Dutch,
  Polish,
  Turkish,
  Chinese,
  Korean,
  Arabic
};

/// The device's language: the first preferred locale the system reports
/// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on the desktop), Unknown when none
/// is set or it is one the game has no name for. An override (tests, the
/// command line) takes its place.
class SystemLanguages {
 public:
  static SystemLanguage Current();
  static void SetOverride(std::optional<SystemLanguage> language);
  /// The language of an ISO 639-1 code or a locale name ("fr", "pt_BR.UTF-8").
  static SystemLanguage FromLocaleName(std::string_view name);
  static const char* Name(SystemLanguage language);
};

}  // namespace engine
