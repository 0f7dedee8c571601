/*
 * Translates between key codes, their text names and SDL keycodes. Names are built once by rule
 * and from a short table, and the lookup by name searches that same list, so both directions
 * agree. The arithmetic on letters, digits and function keys needs each of those groups to stay
 * consecutive in KeyCode.
 */
#include <SDL2/SDL_keycode.h>

#include <array>
#include <string>

#include "engine/input/input.h"

namespace engine {
namespace {

// In the order of KeyCode, from Escape on; the letters, digits and function
// keys are named by rule.
constexpr std::array<const char*, 18> kNamedKeys = {
    "Escape",    "Space",      "Return",      "Backspace",    "Tab",     "Delete",
    "LeftArrow", "RightArrow", "UpArrow",     "DownArrow",    "Home",    "End",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"};
// Adding a key between Escape and RightAlt without naming it stops the build, where it would
// otherwise shift the names after it.
static_assert(static_cast<int>(KeyCode::RightAlt) - static_cast<int>(KeyCode::Escape) + 1 ==
              static_cast<int>(kNamedKeys.size()));

// Extra spellings accepted when reading only. "Enter" gives Return, whose own name stays "Return".
struct Alias {
  const char* name;
  KeyCode key;
};
constexpr Alias kAliases[] = {{"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow},
                              {"Up", KeyCode::UpArrow},     {"Down", KeyCode::DownArrow},
                              {"Enter", KeyCode::Return},   {"Back", KeyCode::Escape}};

}  // namespace

// The table is built on the first call and kept in a static, so the returned pointers stay valid
// afterwards. Codes out of range give "None".
const char* KeyCodeName(KeyCode key) {
  static const std::array<std::string, static_cast<int>(KeyCode::Count)> names = [] {
    std::array<std::string, static_cast<int>(KeyCode::Count)> built;
    built[0] = "None";
    for (size_t i = 0; i < kNamedKeys.size(); ++i)
      built[static_cast<size_t>(KeyCode::Escape) + i] = kNamedKeys[i];
    for (int i = 0; i < 10; ++i)
      built[static_cast<size_t>(KeyCode::Alpha0) + i].append("Alpha").append(std::to_string(i));
    for (int i = 0; i < 26; ++i)
      built[static_cast<size_t>(KeyCode::A) + i] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 12; ++i)
      built[static_cast<size_t>(KeyCode::F1) + i].append("F").append(std::to_string(i + 1));
    return built;
  }();
  const int index = static_cast<int>(key);
  return index >= 0 && index < static_cast<int>(KeyCode::Count) ? names[index].c_str() : "None";
}

// Matching is exact, including case. A lone digit is a shorthand, so "7" and "Alpha7" give the
// same key; unknown names give None.
KeyCode KeyCodeFromName(std::string_view name) {
  if (name.empty() || name == "None") return KeyCode::None;
  for (const Alias& alias : kAliases) {
    if (name == alias.name) return alias.key;
  }
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    if (name == KeyCodeName(static_cast<KeyCode>(i))) return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

// The ranges rely on SDL numbering a to z, 0 to 9 and F1 to F12 consecutively. For example, SDLK_c
// is SDLK_a + 2 and so becomes A + 2, which is C.
KeyCode KeyCodeFromSdl(int sdlKeycode) {
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKeycode - SDLK_a));
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKeycode - SDLK_0));
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKeycode - SDLK_F1));
  switch (sdlKeycode) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this code, so it acts as Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    // Both Enter keys share one code, so the game cannot tell them apart.
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

}  // namespace engine
