#include "scenes/language_setup.h"

#include "engine/core/game_object.h"
#include "packages/localisation/font_localisation.h"

namespace scenes {

using engine::SystemLanguage;
using packages::localisation::LanguageDefinition;

std::vector<LanguageDefinition> ShippedLanguages() {
  // English keeps the string lookup's own default code, so a screen built
  // without a Language (a tool, a test) still reads the English table.
  return {
      {SystemLanguage::English, "en-GB", false, false, "English"},
      {SystemLanguage::French, "fr", false, false, "Français"},
      {SystemLanguage::German, "de", false, false, "Deutsch"},
      {SystemLanguage::Spanish, "es", false, false, "Español"},
      {SystemLanguage::Portuguese, "pt-BR", false, false, "Português (Brasil)"},
      {SystemLanguage::Russian, "ru", false, false, "Русский"},
      {SystemLanguage::Japanese, "ja", false, false, "日本語"},
  };
}

std::vector<std::string> ShippedLanguageCodes() {
  std::vector<std::string> codes;
  for (const LanguageDefinition& definition : ShippedLanguages())
    codes.push_back(definition.languageCode);
  return codes;
}

void AddLanguageToScene() {
  auto* language =
      engine::GameObject::Create("Language")->AddComponent<packages::localisation::Language>();
  language->defaultSystemLanguage = SystemLanguage::English;
  language->supportedLanguages = ShippedLanguages();

  // Every language but Japanese is drawn in the game's rounded face, which
  // has Latin and Cyrillic letters; Japanese in a face with kana and kanji
  // (the rounded face still draws its digits and Latin letters).
  auto* fonts = engine::GameObject::Create("FontLocalisation")
                    ->AddComponent<packages::localisation::FontLocalisation>();
  fonts->referenceLanguageCode = "en-GB";
  fonts->languageFonts = {
      {"en-GB", {{packages::localisation::LanguageFont{}}}},
      {"ja", {{packages::localisation::LanguageFont{kJapaneseFont}}}},
  };
}

}  // namespace scenes
