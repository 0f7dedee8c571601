/*
 * Puts the current language's words and font on 3D texts. The two localised components note the
 * mesh's font and character size on waking, then pass that note to the font localisation at once
 * and at every language change. The case component works apart from them, rewriting whatever text
 * the mesh holds.
 */
#include "packages/localisation/localised_text_mesh.h"

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"

namespace packages::localisation {
namespace {

engine::TextMesh* Capture(engine::Behaviour& self, engine::Ref<engine::TextMesh>& mesh,
                          InitialTextMeshFontParameters& initial) {
  if (!mesh) mesh = engine::Ref<engine::TextMesh>(self.GetComponent<engine::TextMesh>());
  engine::TextMesh* text = mesh.Get();
  // Taken before this component applies a font, so later refreshes still work from the values the
  // mesh had on waking.
  if (text) initial = {text->font, text->characterSize};
  return text;
}

}  // namespace

void LocalisedTextMesh::Awake() {
  Capture(*this, textMesh, initialTextMeshFontParameters);
  languageChange_ =
      engine::Subscription(engine::Localisation::onSelectedLanguageChange, [this] { Refresh(); });
  Refresh();
}

void LocalisedTextMesh::Refresh() {
  engine::TextMesh* mesh = textMesh.Get();
  if (!mesh) return;
  // The case is applied to the joined string, so prefix and suffix change with the words.
  mesh->text = ApplyCase(prefix + localisedText.Value() + suffixe,
                         forceUpper ? ECaseMode::Upper : ECaseMode::AsIs);
  FontLocalisation::ApplyFontLocalisation(mesh, initialTextMeshFontParameters);
}

void LocalisedTextMeshFont::Awake() {
  Capture(*this, textMesh, initialTextMeshFontParameters);
  languageChange_ = engine::Subscription(engine::Localisation::onSelectedLanguageChange,
                                         [this] { UpdateFont(); });
  UpdateFont();
}

void LocalisedTextMeshFont::UpdateFont() {
  FontLocalisation::ApplyFontLocalisation(textMesh.Get(), initialTextMeshFontParameters);
}

void TextMeshCase::Apply() {
  if (textCase == ECaseMode::AsIs) return;
  auto* mesh = GetComponent<engine::TextMesh>();
  if (!mesh) return;
  std::string cased = ApplyCase(mesh->text, textCase);
  // Writes only on a difference, since this runs every frame and the text is usually cased
  // already.
  if (cased != mesh->text) mesh->text = std::move(cased);
}

}  // namespace packages::localisation
