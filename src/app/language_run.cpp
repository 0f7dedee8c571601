/*
 * Handles the language choice of a single run in three steps: declare the flag, check the code,
 * then apply it. The help text, the check and the error message all draw on the shipped language
 * codes.
 */
#include "app/language_run.h"

#include <algorithm>
#include <vector>

#include "packages/localisation/language.h"
#include "scenes/language_setup.h"

namespace app {
namespace {

std::string KnownLanguages() {
  std::string known;
  for (const std::string& code : scenes::ShippedLanguageCodes()) {
    // The separator goes before each code but the first, so "en" and "fr" give "en, fr".
    if (!known.empty()) known += ", ";
    known += code;
  }
  return known;
}

}  // namespace

void DeclareLanguage(CLI::App& command, std::optional<std::string>& language) {
  flags::Text(command, "--language", language, "CODE",
              "play in the language CODE for this run, leaving the stored choice as it is (" +
                  KnownLanguages() + ")");
}

void CheckLanguage(const std::optional<std::string>& language) {
  if (!language) return;
  const std::vector<std::string> codes = scenes::ShippedLanguageCodes();
  // The match is exact, so a different letter case is refused.
  if (std::find(codes.begin(), codes.end(), *language) == codes.end()) {
    throw UsageError("--language: unknown language '" + *language +
                     "' (known: " + KnownLanguages() + ")");
  }
}

void UseLanguageForRun(const std::optional<std::string>& language) {
  // Without the flag nothing is set.
  if (language) packages::localisation::Language::SetRunLanguageCode(*language);
}

}  // namespace app
