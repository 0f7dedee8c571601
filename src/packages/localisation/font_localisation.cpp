/*
 * Pairs the reference language's fonts with those of the selected language and applies the result
 * to labels and 3D texts. Awake indexes the designer's list by language code and subscribes to
 * language changes; Refresh rebuilds the pairs at each change, and CurrentFontOf and
 * ApplyFontLocalisation look them up.
 */
#include "packages/localisation/font_localisation.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/localisation/localisation.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/font.h"
#include "packages/localisation/language.h"
#include "packages/localisation/localised_text_mesh.h"

namespace packages::localisation {

FontLocalisation* FontLocalisation::Instance() {
  return engine::Singleton<FontLocalisation>::instance();
}

void FontLocalisation::Awake() {
  // An instance that fails to claim the singleton stops here, with no subscription and empty maps.
  if (!engine::Singleton<FontLocalisation>::Claim(this, true)) return;
  engine::DontDestroyOnLoad(gameObject());
  fontSchemeByLanguageCode_.clear();
  // If a language code is listed twice, the first entry is kept.
  for (const LanguageFonts& entry : languageFonts)
    fontSchemeByLanguageCode_.emplace(entry.languageCode, entry.fontLocalisationScheme);
  languageChange_ =
      engine::Subscription(engine::Localisation::onSelectedLanguageChange, [this] { Refresh(); });
  Refresh();
}

void FontLocalisation::OnDestroy() {
  languageChange_.Reset();
  if (Instance() == this) engine::ui::Font::SetGameFaceSubstitute({});
  engine::Singleton<FontLocalisation>::Release(this);
}

void FontLocalisation::Refresh() {
  referenceFontToCurrentLanguageFont_.clear();
  auto reference = fontSchemeByLanguageCode_.find(referenceLanguageCode);
  if (reference == fontSchemeByLanguageCode_.end()) {
    engine::ui::Font::SetGameFaceSubstitute({});
    return;
  }
  auto current = fontSchemeByLanguageCode_.find(engine::Localisation::SelectedLanguageCode());
  if (current == fontSchemeByLanguageCode_.end())
    current = fontSchemeByLanguageCode_.find(kFallbackLanguageCode);
  if (current == fontSchemeByLanguageCode_.end()) current = reference;
  const std::vector<LanguageFont>& from = reference->second.fonts;
  const std::vector<LanguageFont>& to = current->second.fonts;
  // Faces pair up by position. If the reference has three and the language two, the third stands
  // for itself.
  for (size_t i = 0; i < from.size(); ++i)
    referenceFontToCurrentLanguageFont_.emplace(from[i].font, i < to.size() ? to[i] : from[i]);
  // The interface's labels ask for the game's face: they get its stand-in.
  const LanguageFont* game = CurrentFontOf({});
  engine::ui::Font::SetGameFaceSubstitute(game ? game->font : std::string());
}

const LanguageFont* FontLocalisation::CurrentFontOf(const std::string& referenceFont) const {
  auto it = referenceFontToCurrentLanguageFont_.find(referenceFont);
  return it == referenceFontToCurrentLanguageFont_.end() ? nullptr : &it->second;
}

void FontLocalisation::ApplyFontLocalisation(
    engine::TextMesh* a_rTextMesh, const InitialTextMeshFontParameters& a_rInitialParameters) {
  FontLocalisation* fonts = Instance();
  if (!a_rTextMesh || !fonts || !Language::Instance()) return;
  const LanguageFont* face = fonts->CurrentFontOf(a_rInitialParameters.font);
  if (!face) return;
  a_rTextMesh->font = face->font;
  // Computed from the designer's size, not the present one, so repeated changes do not add up:
  // size 2 with offset 0.1 gives 2.2 each time.
  a_rTextMesh->characterSize =
      a_rInitialParameters.characterSize * (1 + face->characterScaleOffset);
  a_rTextMesh->fontStyle = face->fontStyle;
  auto* textCase = a_rTextMesh->GetComponent<TextMeshCase>();
  // The component is added the first time and reused afterwards.
  if (!textCase) textCase = a_rTextMesh->gameObject()->AddComponent<TextMeshCase>();
  textCase->textCase = face->textCase;
  textCase->Apply();
}

}  // namespace packages::localisation
