#pragma once

#include <string>
#include <string_view>

namespace Stepdash::UsernameText {

/// Longest player name, in whole characters.
inline constexpr int kMaxCharacters = 16;

/// The typed text made safe to show and store: malformed UTF-8, control
/// characters, direction marks, right-to-left letters (the interface's font
/// draws left to right only) and emoji are dropped, runs of spaces fold to
/// one, the ends are trimmed and at most `kMaxCharacters` whole characters
/// are kept. Everything else is kept as typed.
std::string CleanTyped(std::string_view typed);

/// The first `count` whole characters of valid UTF-8 text.
std::string FirstCharacters(std::string_view text, int count);

/// Whole characters in valid UTF-8 text.
int CountCharacters(std::string_view text);

}  // namespace Stepdash::UsernameText
