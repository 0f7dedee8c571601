#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/localisation/localisation.h"

namespace engine::ui {
class Text;
}

namespace packages::localisation {

enum class ECaseMode { AsIs = 0, Upper = 1, Lower = 2 };

/// Upper- or lower-cases UTF-8 text: ASCII, Latin-1, Latin Extended-A and
/// Cyrillic letters change; everything else (kana, digits) stays.
std::string ApplyCase(const std::string& text, ECaseMode mode);

/// Fills an interface label from a string identifier when it is created, and
/// again whenever the language changes.
class LocalisedUIText : public engine::Behaviour {
 public:
  std::string prefix;
  std::string suffixe;
  engine::LocalisedString localisedText;
  ECaseMode caseMode = ECaseMode::AsIs;
  /// The label on the same object unless set.
  engine::Ref<engine::ui::Text> text;

  void Awake() override;
  void OnDestroy() override { languageChange_.Reset(); }

  /// Writes the text in the current language now.
  void Refresh();

 private:
  engine::Subscription languageChange_;
};

}  // namespace packages::localisation
