/*
 * Chooses the game's language at startup and changes it on request. Awake tries the stored code,
 * then the device's language, then the default, and lets a code set for this run override them.
 * Both Awake and SetSelectedLanguageCode end in Apply, which updates the fields, tells the engine
 * and raises the change event. Codes read from storage or passed in are checked against
 * supportedLanguages before they are used.
 */
#include "packages/localisation/language.h"

#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/static_reset.h"
#include "engine/localisation/localisation.h"
#include "engine/storage/key_value_store.h"

namespace packages::localisation {
namespace {

// Held in a function so that the text is constructed on first use, whatever the order in which
// static objects are set up.
std::string& RunLanguageCode() {
  static std::string code;
  return code;
}

const engine::StaticResetRegistration kReset([] { RunLanguageCode().clear(); });

}  // namespace

Language* Language::Instance() { return engine::Singleton<Language>::instance(); }

// Read once, in Awake, so it has to be set before the Language object wakes.
void Language::SetRunLanguageCode(std::string languageCode) {
  RunLanguageCode() = std::move(languageCode);
}

void Language::Awake() {
  if (!engine::Singleton<Language>::Claim(this, true)) return;
  languageDefinitionBySystemLanguage_.clear();
  // If two definitions share a system language, the first is kept.
  for (const LanguageDefinition& definition : supportedLanguages)
    languageDefinitionBySystemLanguage_.emplace(definition.systemLanguage, definition);
  engine::Localisation::SetDefaultLanguageCode(DefaultLanguageCode());
  std::string code =
      engine::KeyValueStore::GetString(mc_oSelectedLanguageCodeSaveKey, mc_oUndefinedLanguageCode);
  // The stored text names a folder of string tables: anything the game does
  // not offer ("../x", a language since dropped) is refused, not followed.
  if (code != mc_oUndefinedLanguageCode && !DefinitionOfCode(code)) {
    engine::Log::Warning("Language : Awake : the stored language \"" + code +
                         "\" is not offered; starting in the device's language");
    code = mc_oUndefinedLanguageCode;
  }
  if (code == mc_oUndefinedLanguageCode) code = InitialLanguageCode();
  // The run's code wins over the stored one but is not saved, so it does not change the player's
  // choice. One that is not offered leaves the code chosen above in place.
  if (!RunLanguageCode().empty()) {
    if (DefinitionOfCode(RunLanguageCode())) {
      code = RunLanguageCode();
    } else {
      engine::Log::Warning("Language : Awake : \"" + RunLanguageCode() + "\" is not offered");
    }
  }
  Apply(code);
}

void Language::OnDestroy() { engine::Singleton<Language>::Release(this); }

void Language::SetSelectedLanguageCode(const std::string& languageCode) {
  // A refused code leaves both the stored and the current language as they were.
  if (!DefinitionOfCode(languageCode)) {
    engine::Log::Warning("Language : SetSelectedLanguageCode : \"" + languageCode +
                         "\" is not offered");
    return;
  }
  engine::KeyValueStore::SetString(mc_oSelectedLanguageCodeSaveKey, languageCode);
  Apply(languageCode);
}

std::string Language::DefaultLanguageCode() const {
  for (const LanguageDefinition& definition : supportedLanguages) {
    if (definition.systemLanguage == defaultSystemLanguage) return definition.languageCode;
  }
  // A list without the default's language still needs a language to fall back to.
  return supportedLanguages.empty() ? engine::Localisation::kInitialDefaultLanguageCode
                                    : supportedLanguages.front().languageCode;
}

std::string Language::InitialLanguageCode() const {
  // The game has no editor: the editor's pretend language is kept for the
  // designers' data and never read on a device or a desktop run.
  const engine::SystemLanguage system = engine::SystemLanguages::Current();
  auto it = languageDefinitionBySystemLanguage_.find(system);
  return it != languageDefinitionBySystemLanguage_.end() ? it->second.languageCode
                                                         : DefaultLanguageCode();
}

// The pointer leads into supportedLanguages and holds only until that list changes.
const LanguageDefinition* Language::DefinitionOfCode(const std::string& languageCode) const {
  for (const LanguageDefinition& definition : supportedLanguages) {
    if (definition.languageCode == languageCode) return &definition;
  }
  return nullptr;
}

std::string Language::NextLanguageCode() const {
  if (supportedLanguages.empty()) return selectedLanguageCode;
  // Wraps around at the end: with three languages, index 2 leads to (2 + 1) % 3 = 0. A current
  // code that is not in the list leads to the first language.
  for (size_t i = 0; i < supportedLanguages.size(); ++i) {
    if (supportedLanguages[i].languageCode == selectedLanguageCode)
      return supportedLanguages[(i + 1) % supportedLanguages.size()].languageCode;
  }
  return supportedLanguages.front().languageCode;
}

void Language::Apply(const std::string& languageCode) {
  // Choosing the current language again raises no event, so listeners do no needless work.
  if (languageCode == selectedLanguageCode) return;
  selectedLanguageCode = languageCode;
  // A code without a definition, possible when the list is empty, leaves selectedLanguage
  // unchanged.
  if (const LanguageDefinition* definition = DefinitionOfCode(languageCode))
    selectedLanguage = *definition;
  engine::Localisation::SetSelectedLanguageCode(languageCode);
  // Raised last, so listeners already find the new code here and in the engine.
  onLanguageChange.Raise();
}

}  // namespace packages::localisation
