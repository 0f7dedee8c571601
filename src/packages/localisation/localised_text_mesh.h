#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/localisation/localisation.h"
#include "packages/localisation/font_localisation.h"
#include "packages/localisation/localised_ui_text.h"

namespace engine {
class TextMesh;
}

namespace packages::localisation {

/// Fills a 3D text from a string identifier when it is created and when the
/// language changes, in the language's face.
class LocalisedTextMesh : public engine::Behaviour {
 public:
  std::string prefix;
  engine::LocalisedString localisedText;
  std::string suffixe;
  bool forceUpper = false;
  /// The text on the same object unless set.
  engine::Ref<engine::TextMesh> textMesh;
  InitialTextMeshFontParameters initialTextMeshFontParameters;

  void Awake() override;
  void OnDestroy() override { languageChange_.Reset(); }
  void Refresh();

 private:
  engine::Subscription languageChange_;
};

/// Only the language's face for a 3D text whose words are set elsewhere.
class LocalisedTextMeshFont : public engine::Behaviour {
 public:
  engine::Ref<engine::TextMesh> textMesh;
  InitialTextMeshFontParameters initialTextMeshFontParameters;

  void Awake() override;
  void OnDestroy() override { languageChange_.Reset(); }
  void UpdateFont();

 private:
  engine::Subscription languageChange_;
};

/// Keeps a 3D text in a case whatever writes it: on its first frame and
/// after every frame's updates.
class TextMeshCase : public engine::Behaviour {
 public:
  ECaseMode textCase = ECaseMode::AsIs;

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();
};

}  // namespace packages::localisation
