/*
 * Connects a button to the language setting and a text to its change event. A click only sets the
 * next language code; the text is refreshed by the event, so it also follows changes made
 * elsewhere.
 */
#include "presentation/select_language_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "packages/localisation/language.h"

namespace Stepdash {

using packages::localisation::Language;

void SelectLanguageButton::Awake() {
  if (!button) button = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>());
  engine::ui::Button* control = button.Get();
  // Without a button neither subscription is made and the text keeps its content.
  if (!control) {
    engine::Log::Warning("SelectLanguageButton : Awake : no button on " + gameObject()->name());
    return;
  }
  click_ = engine::Subscription(control->onClick, [] {
    Language* language = Language::Instance();
    if (!language) {
      engine::Log::Warning("SelectLanguageButton : Click : no Language in the scene");
      return;
    }
    language->SetSelectedLanguageCode(language->NextLanguageCode());
  });
  languageChange_ = engine::Subscription(Language::onLanguageChange, [this] { Refresh(); });
  // Fills the text at once, as the event reports only later changes.
  Refresh();
}

void SelectLanguageButton::OnDestroy() {
  // The language handler captures `this`, so it must not outlive the component.
  click_.Reset();
  languageChange_.Reset();
}

void SelectLanguageButton::Refresh() {
  engine::ui::Text* text = valueText.Get();
  const Language* language = Language::Instance();
  if (!text || !language) return;
  const auto& shown = language->selectedLanguage;
  // The code stands in for a language without a display name.
  text->text = shown.displayName.empty() ? shown.languageCode : shown.displayName;
}

}  // namespace Stepdash
