#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

/// The string table of one language: identifier to text.
class LocalisedLanguage {
 public:
  std::string languageCode;
  std::map<std::string, std::string, std::less<>> textById;

  /// The text of `stringId`, or null when the table lacks it.
  const std::string* Find(std::string_view stringId) const;

  /// Adds the strings of one XML resource ("String" elements with an "id"
  /// and the text inside). A malformed document, an element without an id
  /// and a second translation of an id are skipped, each with a message
  /// naming `resourceName` and the line; what was read stays. Returns how
  /// many strings were added.
  int AddFromXml(std::string_view xml, const std::string& resourceName);
};

/// Looks interface texts up by identifier in per-language tables that are
/// read on first use from "strings/<language code>/*.xml" in the assets.
/// A missing text falls back to the default language, then to the
/// identifier itself, so a label never shows nothing.
class Localisation {
 public:
  static constexpr const char* kInitialDefaultLanguageCode = "en-GB";
  /// Folder of the string tables inside the assets.
  static constexpr const char* kTablesFolder = "strings";

  /// In the selected language.
  static std::string GetString(std::string_view stringId);
  static std::string GetString(std::string_view stringId, std::string_view languageCode);

  /// The overriding code once one has been set, else "en-GB".
  static const std::string& DefaultLanguageCode();
  static void SetDefaultLanguageCode(std::string languageCode);
  /// The selected code once one has been set, else "en-GB" (not the
  /// overriding default).
  static const std::string& SelectedLanguageCode();
  /// Stores the code and marks it selected; a different code than before
  /// raises `onSelectedLanguageChange`, so labels fill themselves again.
  static void SetSelectedLanguageCode(std::string languageCode);

  /// The table of a code, read on first use and kept. A code that is not a
  /// plain name (letters, digits, '-' and '_') is never turned into a path:
  /// it gets an empty table and a warning.
  static const LocalisedLanguage& Table(std::string_view languageCode);
  /// True for a code that may name a folder of the assets.
  static bool IsPlainLanguageCode(std::string_view languageCode);
  /// The codes that have a folder of tables in the assets, sorted.
  static std::vector<std::string> ShippedLanguageCodes();

  /// Every identifier asked for since the last reset (the table checks use
  /// it to find what the scenes show).
  static const std::set<std::string, std::less<>>& RequestedIds();

  /// Forgets the tables and the codes (engine reset, tests).
  static void Reset();

  static inline StaticEvent<> onSelectedLanguageChange;
};

/// A text of the interface named by its identifier.
struct LocalisedString {
  std::string localisationID;
  std::string Value() const { return Localisation::GetString(localisationID); }
};

/// `format` with "{0}", "{1}"... replaced by the arguments, so a
/// translation may put the number where its grammar wants it.
std::string FormatLocalised(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace engine
