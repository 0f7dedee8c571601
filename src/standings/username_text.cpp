/*
 * Filters, cuts and counts UTF-8 text one code point at a time. `Decode` is the shared step: it
 * answers a length to advance by, or 0, and each caller then moves on by a single byte so that its
 * loop still ends. `CleanTyped` sorts what was decoded with the range tests and rebuilds the text
 * from the bytes it keeps. A character here is a code point, so a letter followed by a combining
 * mark counts as two.
 */
#include "standings/username_text.h"

#include <cstdint>

namespace Stepdash::UsernameText {
namespace {

// Decodes one character at `i`; answers its length, or 0 for a malformed
// sequence (overlong, surrogate, past U+10FFFF or cut short).
int Decode(std::string_view s, size_t i, char32_t& out) {
  // Read as unsigned, because a plain char may be signed and a byte such as 0xC3 would then
  // compare below 0x80.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int length;
  char32_t cp;
  if (b0 < 0x80) {
    out = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    cp = b0 & 0x1Fu;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    cp = b0 & 0x0Fu;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    cp = b0 & 0x07u;
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end of the view.
  if (i + static_cast<size_t>(length) > s.size()) return 0;
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: 0xC3 0xA9 starts as 0x03 and becomes (0x03 << 6) |
    // 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // The smallest code point that needs each length, indexed by length. 0xC0 0x80 decodes to 0,
  // below 0x80, and is refused as overlong.
  static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  out = cp;
  return length;
}

bool InRange(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

bool IsControl(char32_t c) { return c < 0x20 || InRange(c, 0x7F, 0x9F); }

// Marks that turn the direction of what follows, and the invisible joiners
// and selectors emoji are built with.
bool IsFormatting(char32_t c) {
  return InRange(c, 0x200B, 0x200F) || InRange(c, 0x202A, 0x202E) || InRange(c, 0x2060, 0x206F) ||
         c == 0xFEFF || InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0xE0000, 0xE007F) || c == 0x061C;
}

bool IsRightToLeft(char32_t c) {
  return InRange(c, 0x0590, 0x08FF) || InRange(c, 0xFB1D, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF) ||
         InRange(c, 0x10800, 0x10FFF) || InRange(c, 0x1E800, 0x1EFFF);
}

bool IsEmoji(char32_t c) {
  return InRange(c, 0x1F000, 0x1FAFF) || InRange(c, 0x2600, 0x27BF) || InRange(c, 0x2B00, 0x2BFF) ||
         InRange(c, 0x1F1E6, 0x1F1FF) || c == 0x20E3 || InRange(c, 0x2190, 0x21FF) ||
         InRange(c, 0x2300, 0x23FF) || InRange(c, 0x25A0, 0x25FF) || c == 0x3030 || c == 0x303D ||
         c == 0x3297 || c == 0x3299 || c == 0x00A9 || c == 0x00AE || c == 0x2122;
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == 0xA0 || InRange(c, 0x2000, 0x200A) || c == 0x3000;
}

}  // namespace

std::string CleanTyped(std::string_view typed) {
  std::string out;
  int kept = 0;
  bool pendingSpace = false;
  for (size_t i = 0; i < typed.size() && kept < kMaxCharacters;) {
    char32_t c = 0;
    const int length = Decode(typed, i, c);
    if (length == 0) {
      ++i;
      continue;
    }
    const std::string_view piece = typed.substr(i, static_cast<size_t>(length));
    i += static_cast<size_t>(length);
    // These leave `pendingSpace` as it is, so the spaces on both sides of a dropped emoji fold to
    // one. A tab counts as a control character, not a space: "a\tb" becomes "ab".
    if (IsControl(c) || IsFormatting(c) || IsRightToLeft(c) || IsEmoji(c)) continue;
    if (IsSpace(c)) {
      // Only a space between two kept characters survives.
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) {
      // The space and the character after it must both fit. With 15 kept, the space would be the
      // sixteenth and the name would end in it.
      if (kept + 1 >= kMaxCharacters) break;
      out += ' ';
      ++kept;
      pendingSpace = false;
    }
    out += piece;
    ++kept;
  }
  return out;
}

// A count of zero or below gives an empty string, and one past the end gives the whole text.
std::string FirstCharacters(std::string_view text, int count) {
  size_t end = 0;
  for (int n = 0; n < count && end < text.size(); ++n) {
    char32_t c = 0;
    const int length = Decode(text, end, c);
    end += static_cast<size_t>(length > 0 ? length : 1);
  }
  return std::string(text.substr(0, end));
}

int CountCharacters(std::string_view text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++n) {
    char32_t c = 0;
    const int length = Decode(text, i, c);
    i += static_cast<size_t>(length > 0 ? length : 1);
  }
  return n;
}

}  // namespace Stepdash::UsernameText
