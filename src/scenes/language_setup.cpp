#include "scenes/language_setup.h"

#include "engine/core/game_object.h"

namespace scenes {

using engine::SystemLanguage;
using packages::localisation::LanguageDefinition;

std::vector<LanguageDefinition> ShippedLanguages() {
  // English keeps the string lookup's own default code, so a screen built
  // without a Language (a tool, a test) still reads the English table.
  return {
      {SystemLanguage::English, "en-GB", false, false, "English"},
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
}

}  // namespace scenes
