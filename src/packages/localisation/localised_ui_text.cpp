/*
 * Fills interface labels with localised text and holds the case conversion used for it. The
 * conversion decodes UTF-8 one code point at a time, maps it through a range table and encodes it
 * again. One code point gives exactly one, so no letter ever expands into two. A label is written
 * on waking and again from the language event.
 */
#include "packages/localisation/localised_ui_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace packages::localisation {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t Upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // U+00F7 is the division sign, sitting among the letters. U+00FF is left out because its
  // capital, U+0178, is not 32 below it.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs capitals and small letters on even/odd slots,
    // shifted by one between U+0139 and U+0148 and after U+0178.
    const bool shifted = (c >= 0x139 && c <= 0x148) || c >= 0x179;
    // For example, U+0101 is odd and becomes U+0100, while U+013A lies in the shifted part, is
    // even and becomes U+0139.
    const bool small = shifted ? (c % 2 == 0) : (c % 2 == 1);
    return small ? c - 1 : c;
  }
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // U+0178 must be excluded here: being even, it would pass for a capital and turn into U+0179,
  // another letter.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178 &&
      c != 0x17F) {
    const bool shifted = (c >= 0x139 && c <= 0x148) || c >= 0x179;
    const bool capital = shifted ? (c % 2 == 1) : (c % 2 == 0);
    return capital ? c + 1 : c;
  }
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace

std::string ApplyCase(const std::string& text, ECaseMode mode) {
  if (mode == ECaseMode::AsIs) return text;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Catches a sequence cut short by the end of the text and a continuation byte where a lead
    // byte belongs.
    if (i + length > text.size() || (lead >= 0x80 && lead < 0xC0)) {
      // Not UTF-8 from here on: keep the bytes rather than invent letters.
      out.append(text, i, std::string::npos);
      break;
    }
    // The mask strips the length bits from the lead byte. For C3 A9 it is 0x1F, leaving 3; the
    // loop then makes 3 * 64 + 0x29 = U+00E9, which upper-cases to U+00C9 and is written as C3 89.
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    AppendUtf8(out, mode == ECaseMode::Upper ? Upper(c) : Lower(c));
    i += length;
  }
  return out;
}

void LocalisedUIText::Awake() {
  if (!text) text = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>());
  languageChange_ =
      engine::Subscription(engine::Localisation::onSelectedLanguageChange, [this] { Refresh(); });
  Refresh();
}

void LocalisedUIText::Refresh() {
  engine::ui::Text* label = text.Get();
  if (!label) return;
  label->text = ApplyCase(prefix + localisedText.Value() + suffixe, caseMode);
}

}  // namespace packages::localisation
