#pragma once

#include <string>
#include <vector>

#include "packages/localisation/language.h"

namespace scenes {

/// The languages the game ships, each with its name as the options panel
/// shows it; English is the default.
std::vector<packages::localisation::LanguageDefinition> ShippedLanguages();
/// The codes of ShippedLanguages, in order ("en-GB", ...).
std::vector<std::string> ShippedLanguageCodes();

/// The face Japanese is drawn in (a font the build ships).
inline constexpr const char* kJapaneseFont = "DroidSansFallbackFull.ttf";

/// The scene's `Language`, which decides the language before any label
/// fills itself, and the font substitution that follows it.
void AddLanguageToScene();

}  // namespace scenes
