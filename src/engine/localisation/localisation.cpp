/*
 * Resolves text identifiers to translated strings, reading a language's XML tables from the assets
 * the first time that language is needed. GetString asks Table, which returns a cached table or
 * has LoadTable build one by passing the folder's files to AddFromXml. Tables, language codes and
 * requested identifiers sit in one State behind Current, with no lock, so calls must not overlap
 * across threads. Reset replaces that State, which invalidates table references handed out
 * earlier. FormatLocalised uses none of this and only fills numbered placeholders in a text it is
 * given.
 */
#include "engine/localisation/localisation.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/platform/json_input.h"
#include "engine/platform/paths.h"
#include "engine/platform/text_resource.h"

namespace engine {
namespace {

// The override is kept beside the built-in default because SelectedLanguageCode falls back to the
// built-in one. Flags, not empty strings, record whether a code has been set.
struct State {
  std::string defaultLanguageCode = Localisation::kInitialDefaultLanguageCode;
  bool defaultLanguageCodeOverrided = false;
  std::string overridedDefaultLanguageCode;
  bool languageCodeSelected = false;
  std::string selectedLanguageCode;
  std::map<std::string, LocalisedLanguage, std::less<>> languageByLanguageCode;
  std::set<std::string, std::less<>> requestedIds;
};

// Built on the first call, so code running during static initialisation can use it whatever the
// order of the source files.
State& Current() {
  static State state;
  return state;
}

const StaticResetRegistration kReset(&Localisation::Reset);

// Line (from 1) of a byte offset, for messages a translator can follow.
int LineOf(std::string_view text, ptrdiff_t offset) {
  if (offset < 0) return 1;
  const size_t end = std::min(text.size(), static_cast<size_t>(offset));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

std::string Where(const std::string& resourceName, int line) {
  std::string where = resourceName;
  where += ':';
  where += std::to_string(line);
  return where;
}

// The code becomes part of a path, so it must have passed IsPlainLanguageCode first.
LocalisedLanguage LoadTable(const std::string& languageCode) {
  LocalisedLanguage table;
  table.languageCode = languageCode;
  const std::filesystem::path folder =
      std::filesystem::path(Paths::AssetsDirectory()) / Localisation::kTablesFolder / languageCode;
  std::error_code error;
  std::vector<std::string> names;
  // The error_code overloads keep a missing folder from throwing: the loop simply does not run,
  // and the empty list leads to the warning below.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == ".xml")
      names.push_back(it->path().filename().string());
  }
  if (names.empty()) {
    Log::Warning("Localisation : LoadTable : no string table for \"" + languageCode + "\" in " +
                 folder.string());
    return table;
  }
  // Sorted, so "the first translation" of a duplicate is the same on every machine.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string resource =
        std::string(Localisation::kTablesFolder) + "/" + languageCode + "/" + name;
    if (std::optional<std::string> text = TextResource::Load(resource))
      table.AddFromXml(*text, resource);
  }
  return table;
}

}  // namespace

// The pointer refers into the map and stays valid while other strings are added, but not once the
// table is destroyed.
const std::string* LocalisedLanguage::Find(std::string_view stringId) const {
  auto it = textById.find(stringId);
  return it == textById.end() ? nullptr : &it->second;
}

// Calls accumulate in textById, so several files form one table. A document that fails to parse
// returns before the table is touched.
int LocalisedLanguage::AddFromXml(std::string_view xml, const std::string& resourceName) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    Log::Error("Error parsing : " + resourceName + "Msg : " + parsed.description() + " (" +
               Where(resourceName, LineOf(xml, parsed.offset)) + ")");
    return 0;
  }
  int added = 0;
  for (const pugi::xpath_node& found : document.select_nodes("//String")) {
    const pugi::xml_node node = found.node();
    const int line = LineOf(xml, node.offset_debug());
    const pugi::xml_attribute id = node.attribute("id");
    if (!id || std::string_view(id.value()).empty()) {
      Log::Warning("LocalisedLanguage : AddFromXml : " + Where(resourceName, line) +
                   ": a String without an id is skipped");
      continue;
    }
    std::string text = node.text().get();
    // try_emplace leaves an existing entry alone, so the first text wins and `at` gives the kept
    // one for the message.
    auto [at, inserted] = textById.try_emplace(id.value(), text);
    if (!inserted) {
      // A table comes from outside the program (a translator, a modded
      // install): the message quotes the id and both texts cut short, so a
      // huge paragraph repeated by mistake does not flood the log.
      Log::Error("The translation for " + JsonInput::Shorten(id.value()) + " in " + languageCode +
                 " Already exist : " + JsonInput::Shorten(at->second) +
                 "\nThe new translation : " + JsonInput::Shorten(text) + " will be ignored. (" +
                 Where(resourceName, line) + ")");
      continue;
    }
    ++added;
  }
  return added;
}

std::string Localisation::GetString(std::string_view stringId) {
  return GetString(stringId, SelectedLanguageCode());
}

std::string Localisation::GetString(std::string_view stringId, std::string_view languageCode) {
  State& state = Current();
  // The identifier is recorded before any lookup, so one that no table holds is listed too.
  // Searching first avoids building a string for repeated requests.
  if (state.requestedIds.find(stringId) == state.requestedIds.end())
    state.requestedIds.emplace(stringId);
  if (const std::string* text = Table(languageCode).Find(stringId)) return *text;
  const std::string& fallback = DefaultLanguageCode();
  if (languageCode != fallback) {
    if (const std::string* text = Table(fallback).Find(stringId)) return *text;
  }
  return std::string(stringId);
}

const std::string& Localisation::DefaultLanguageCode() {
  const State& state = Current();
  return state.defaultLanguageCodeOverrided ? state.overridedDefaultLanguageCode
                                            : state.defaultLanguageCode;
}

// The fallback is resolved at each lookup and not stored in the tables, so cached tables remain
// usable. No event is raised here.
void Localisation::SetDefaultLanguageCode(std::string languageCode) {
  State& state = Current();
  state.overridedDefaultLanguageCode = std::move(languageCode);
  state.defaultLanguageCodeOverrided = true;
}

const std::string& Localisation::SelectedLanguageCode() {
  const State& state = Current();
  return state.languageCodeSelected ? state.selectedLanguageCode : state.defaultLanguageCode;
}

void Localisation::SetSelectedLanguageCode(std::string languageCode) {
  State& state = Current();
  // Must be compared before the assignment overwrites the old code. A first selection of "en-GB"
  // equals the built-in default and so raises nothing.
  const bool changed = SelectedLanguageCode() != languageCode;
  state.selectedLanguageCode = std::move(languageCode);
  state.languageCodeSelected = true;
  // Raised last, so that handlers calling GetString already get the new language.
  if (changed) onSelectedLanguageChange.Raise();
}

bool Localisation::IsPlainLanguageCode(std::string_view languageCode) {
  // Dots and slashes are refused, so "pt-BR" passes and "../x" does not. An empty code would name
  // the tables' folder itself.
  if (languageCode.empty() || languageCode.size() > 32) return false;
  return std::all_of(languageCode.begin(), languageCode.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

const LocalisedLanguage& Localisation::Table(std::string_view languageCode) {
  State& state = Current();
  auto it = state.languageByLanguageCode.find(languageCode);
  if (it != state.languageByLanguageCode.end()) return it->second;
  const std::string code(languageCode);
  LocalisedLanguage table;
  if (IsPlainLanguageCode(code)) {
    table = LoadTable(code);
  } else {
    // A stored code is outside data: never let it walk out of the tables' folder.
    Log::Warning("Localisation : Table : \"" + code + "\" is not a language code; no table read");
    table.languageCode = code;
  }
  // Empty tables are cached as well, so a missing language is searched for and warned about once.
  // Map entries do not move, so the reference survives later additions.
  return state.languageByLanguageCode.emplace(code, std::move(table)).first->second;
}

// Lists folder names without looking inside them; a missing folder gives an empty list.
std::vector<std::string> Localisation::ShippedLanguageCodes() {
  std::vector<std::string> codes;
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::path(Paths::AssetsDirectory()) / kTablesFolder;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_directory(error)) codes.push_back(it->path().filename().string());
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

const std::set<std::string, std::less<>>& Localisation::RequestedIds() {
  return Current().requestedIds;
}

// Puts both codes back to "en-GB" without raising onSelectedLanguageChange.
void Localisation::Reset() { Current() = State(); }

// Works in a single pass, so braces inside an inserted argument are not expanded. "{1} of {0}"
// with "10" and "3" gives "3 of 10".
std::string FormatLocalised(std::string_view format, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(format.size() + 8);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i);
      // Allows one or two characters between the braces: "{12}" qualifies, while "{}" and "{123}"
      // are copied as they stand.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
        size_t index = 0;
        bool digits = true;
        for (size_t j = i + 1; j < close; ++j) {
          if (format[j] < '0' || format[j] > '9') digits = false;
          // A non-digit makes this value meaningless, but `digits` is then false and the index
          // goes unused.
          index = index * 10 + static_cast<size_t>(format[j] - '0');
        }
        // An index with no argument leaves the placeholder visible in the result.
        if (digits && index < arguments.size()) {
          out += arguments[index];
          i = close;
          continue;
        }
      }
    }
    // Only the brace itself is copied before scanning resumes, so "{{0}" still yields "{" followed
    // by the first argument.
    out += format[i];
  }
  return out;
}

}  // namespace engine
