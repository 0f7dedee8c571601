#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/text.h"
#include "packages/localisation/localised_ui_text.h"

namespace engine {
class TextMesh;
}

namespace packages::localisation {

/// A face of one language, standing in for the reference language's face
/// of the same rank.
struct LanguageFont {
  /// A TrueType file or a font the build ships; empty for the game's face.
  std::string font;
  /// Characters drawn (1 + offset) times as large as with the reference face.
  float characterScaleOffset = 0;
  ECaseMode textCase = ECaseMode::AsIs;
  engine::ui::FontStyle fontStyle = engine::ui::FontStyle::Normal;
};

struct FontLocalisationScheme {
  std::vector<LanguageFont> fonts;
};

struct LanguageFonts {
  std::string languageCode;
  FontLocalisationScheme fontLocalisationScheme;
};

/// What a 3D text's designer set, before any language changed it.
struct InitialTextMeshFontParameters {
  std::string font;
  float characterSize = 1;
};

/// Swaps the faces per language: every face of the reference language's
/// scheme maps to the face of the same rank in the selected language's
/// scheme (else the "fallback" scheme's, else itself). The interface's
/// labels follow it through the game's face's stand-in; 3D texts through
/// ApplyFontLocalisation. Survives scene loads.
class FontLocalisation : public engine::Behaviour {
 public:
  static constexpr const char* kFallbackLanguageCode = "fallback";

  std::string referenceLanguageCode = "en";
  std::vector<LanguageFonts> languageFonts;

  static FontLocalisation* Instance();
  /// Gives a 3D text the face, size, style and case of the current
  /// language, from what its designer set. Does nothing without a
  /// FontLocalisation and a Language, or for a face the schemes do not name.
  static void ApplyFontLocalisation(engine::TextMesh* a_rTextMesh,
                                    const InitialTextMeshFontParameters& a_rInitialParameters);

  void Awake() override;
  void OnDestroy() override;

  /// The current language's stand-in for a reference face, or null.
  const LanguageFont* CurrentFontOf(const std::string& referenceFont) const;
  /// Maps the faces for the selected language again.
  void Refresh();

 private:
  std::map<std::string, FontLocalisationScheme> fontSchemeByLanguageCode_;
  std::map<std::string, LanguageFont> referenceFontToCurrentLanguageFont_;
  engine::Subscription languageChange_;
};

}  // namespace packages::localisation
