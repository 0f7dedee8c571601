#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/platform/system_language.h"

namespace packages::localisation {

/// One language the game offers, named by the device language it stands for.
struct LanguageDefinition {
  engine::SystemLanguage systemLanguage = engine::SystemLanguage::English;
  std::string languageCode = "en";
  /// Carried for the designers; no text is laid out right to left yet.
  bool rightToLeft = false;
  bool flip = false;
  /// What the options panel shows for this language, in that language.
  std::string displayName;
};

/// Decides the language when the scene starts (the player's stored choice,
/// else the device's language when it is supported, else the default) and
/// publishes it to the string lookup.
class Language : public engine::Behaviour {
 public:
  /// Before every label, so each fills itself in the right language.
  static constexpr int kExecutionOrder = -2000;
  static constexpr const char* mc_oSelectedLanguageCodeSaveKey = "SelectedLanguageCode";
  static constexpr const char* mc_oUndefinedLanguageCode = "Undefined Language Code";

  bool overrideSystemLanguageInEditor = false;
  engine::SystemLanguage editorOverrideSystemLanguage = engine::SystemLanguage::English;
  /// Its definition gives the default language code.
  engine::SystemLanguage defaultSystemLanguage = engine::SystemLanguage::English;
  std::vector<LanguageDefinition> supportedLanguages{LanguageDefinition{}};
  LanguageDefinition selectedLanguage;
  std::string selectedLanguageCode;

  static Language* Instance();
  /// Raised after the language changed.
  static inline engine::StaticEvent<> onLanguageChange;

  /// A run may ask for a language without storing it (the command line);
  /// it takes the place of the stored choice and the device's language.
  static void SetRunLanguageCode(std::string languageCode);

  void Awake() override;
  void OnDestroy() override;

  const std::string& SelectedLanguageCode() const { return selectedLanguageCode; }
  /// Stores the player's choice and applies it. A code the game does not
  /// offer is refused with a warning and changes nothing.
  void SetSelectedLanguageCode(const std::string& languageCode);
  /// The code of the definition of `defaultSystemLanguage`.
  std::string DefaultLanguageCode() const;
  /// The device's language when supported, else the default.
  std::string InitialLanguageCode() const;
  /// The supported definition with this code, or null.
  const LanguageDefinition* DefinitionOfCode(const std::string& languageCode) const;
  /// The next supported language after the selected one (the options row).
  std::string NextLanguageCode() const;

 private:
  void Apply(const std::string& languageCode);

  std::map<engine::SystemLanguage, LanguageDefinition> languageDefinitionBySystemLanguage_;
};

}  // namespace packages::localisation
