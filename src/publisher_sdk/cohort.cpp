/*
 * Holds a cohort's settings in five typed lists and answers lookups by name from five matching
 * maps. The lists are the source: Initialize fills the maps from them, and must run again after a
 * copy, an assignment or an edit of a list, since the getters read the maps alone. The small
 * templates at the top do the shared work, and the public methods bind them to a type and a
 * fallback. Two free functions turn colours into HTML notation and back.
 */
#include "publisher_sdk/cohort.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "publisher_sdk/brisk_sdk_log.h"

namespace Brisk {
namespace {

using BriskInternal::BriskSDKLog;

std::string ValueText(const std::string& v) { return v; }
std::string ValueText(int32_t v) { return std::to_string(v); }
std::string ValueText(float v) { return BriskInternal::FloatText(v); }
std::string ValueText(bool v) { return BriskInternal::BoolText(v); }
std::string ValueText(const engine::Color& c) {
  char text[96];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
  return text;
}

// `names` is shared by the five calls that Initialize makes, so a name taken by an earlier list
// blocks the same name in a later one even though their maps differ.
template <class T>
void AddAll(const std::vector<CohortSetting<T>>& list, std::map<std::string, T>& map,
            std::set<std::string>& names, const char* kind) {
  for (const CohortSetting<T>& s : list) {
    if (!names.insert(s.name).second) {
      BriskSDKLog::LogWarning("Cohort : Initialize : name = " + s.name +
                              " is given twice (here in " + kind + "); the first one is kept");
      continue;
    }
    map.emplace(s.name, s.value);
  }
}

// Leaves `value` untouched when the name is missing, so a caller may preset its own default.
template <class T>
bool TryGet(const std::map<std::string, T>& map, const std::string& name, T& value) {
  auto found = map.find(name);
  if (found == map.end()) return false;
  value = found->second;
  return true;
}

// `operation` only names the public getter in the warning. The local `value` is returned only
// after TryGet has written it.
template <class T>
T Get(const std::map<std::string, T>& map, const std::string& name, const char* operation,
      T fallback) {
  T value;
  if (TryGet(map, name, value)) return value;
  BriskSDKLog::LogWarning(std::string("Cohort : ") + operation + " : name = " + name +
                          " not found");
  return fallback;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

template <class T>
std::string CohortSetting<T>::ToString() const {
  return "[Setting : name = " + name + " | value = " + ValueText(value) + "]";
}

// ToString is defined in this source file, so it links only for the types instantiated here; a new
// setting type needs its own line, and a ValueText overload above.
template struct CohortSetting<std::string>;
template struct CohortSetting<int32_t>;
template struct CohortSetting<float>;
template struct CohortSetting<bool>;
template struct CohortSetting<engine::Color>;

Cohort::Cohort(const Cohort& other)
    : variantID(other.variantID),
      strings(other.strings),
      ints(other.ints),
      floats(other.floats),
      bools(other.bools),
      colors(other.colors) {}

Cohort& Cohort::operator=(const Cohort& other) {
  if (this == &other) return *this;
  variantID = other.variantID;
  strings = other.strings;
  ints = other.ints;
  floats = other.floats;
  bools = other.bools;
  colors = other.colors;
  // The old maps would describe the previous lists, so they are emptied; until Initialize runs,
  // every lookup on this object misses.
  stringByName.clear();
  intByName.clear();
  floatByName.clear();
  boolByName.clear();
  colorByName.clear();
  return *this;
}

void Cohort::Initialize() {
  stringByName.clear();
  intByName.clear();
  floatByName.clear();
  boolByName.clear();
  colorByName.clear();
  // One name space across the five lists: the remote service knows a name once.
  std::set<std::string> names;
  // The order decides who wins: a name present in both `strings` and `ints` stays a string, and
  // GetInt then reports it as not found.
  AddAll(strings, stringByName, names, "strings");
  AddAll(ints, intByName, names, "ints");
  AddAll(floats, floatByName, names, "floats");
  AddAll(bools, boolByName, names, "bools");
  AddAll(colors, colorByName, names, "colors");
}

bool Cohort::TryGetString(const std::string& name, std::string& value) const {
  return TryGet(stringByName, name, value);
}
bool Cohort::TryGetInt(const std::string& name, int32_t& value) const {
  return TryGet(intByName, name, value);
}
bool Cohort::TryGetFloat(const std::string& name, float& value) const {
  return TryGet(floatByName, name, value);
}
bool Cohort::TryGetBool(const std::string& name, bool& value) const {
  return TryGet(boolByName, name, value);
}
bool Cohort::TryGetColor(const std::string& name, engine::Color& value) const {
  return TryGet(colorByName, name, value);
}

std::string Cohort::GetString(const std::string& name) const {
  return Get(stringByName, name, "GetString", std::string());
}
int32_t Cohort::GetInt(const std::string& name) const {
  return Get(intByName, name, "GetInt", int32_t{0});
}
float Cohort::GetFloat(const std::string& name) const {
  return Get(floatByName, name, "GetFloat", 0.0f);
}
bool Cohort::GetBool(const std::string& name) const {
  return Get(boolByName, name, "GetBool", false);
}
engine::Color Cohort::GetColor(const std::string& name) const {
  return Get(colorByName, name, "GetColor", engine::Color::white());
}

std::string Cohort::ToString() const {
  std::string text = "[Cohort : Variant ID = " + std::to_string(variantID) + "]";
  // Walks the lists, not the maps, so the text is complete before Initialize and also shows
  // duplicates that the maps skipped.
  for (const auto& s : strings) text.append(" ").append(s.ToString());
  for (const auto& s : ints) text.append(" ").append(s.ToString());
  for (const auto& s : floats) text.append(" ").append(s.ToString());
  for (const auto& s : bools) text.append(" ").append(s.ToString());
  for (const auto& s : colors) text.append(" ").append(s.ToString());
  return text;
}

std::string ColorToHtmlRGBA(const engine::Color& color) {
  auto byte = [](float channel) {
    const float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    // Rounds to the nearest step: 0.5 gives 127.5, which lround takes to 128, printed as 80.
    return static_cast<unsigned>(std::lround(clamped * 255.0f));
  };
  // Room for "#", eight digits and the terminating zero; the clamp above keeps each channel to two
  // digits.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                byte(color.a));
  return text;
}

// `color` is written only on success. Digits of either case are accepted.
bool TryParseHtmlColor(const std::string& text, engine::Color& color) {
  if (text.size() < 4 || text[0] != '#') return false;
  const std::string digits = text.substr(1);
  std::vector<int> values;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    values.push_back(d);
  }
  // Alpha starts at 1, so the forms without alpha digits come out opaque.
  float channels[4] = {1, 1, 1, 1};
  if (values.size() == 3 || values.size() == 4) {
    // Multiplying by 17 doubles the digit, as the short form means: "#F80" gives 15, 8, 0, hence
    // 255, 136, 0, the same as "#FF8800".
    for (size_t i = 0; i < values.size(); ++i)
      channels[i] = static_cast<float>(values[i] * 17) / 255.0f;
  } else if (values.size() == 6 || values.size() == 8) {
    for (size_t i = 0; i < values.size() / 2; ++i) {
      channels[i] = static_cast<float>(values[2 * i] * 16 + values[2 * i + 1]) / 255.0f;
    }
  } else {
    return false;
  }
  color = engine::Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

}  // namespace Brisk
