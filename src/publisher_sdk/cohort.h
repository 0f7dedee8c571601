#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace Brisk {

/// One designer-editable value of a cohort.
template <class T>
struct CohortSetting {
  std::string name;
  T value{};

  CohortSetting() = default;
  CohortSetting(std::string settingName, T settingValue)
      : name(std::move(settingName)), value(std::move(settingValue)) {}

  /// "[Setting : name = N | value = V]".
  std::string ToString() const;
};

using CohortSetting_String = CohortSetting<std::string>;
using CohortSetting_Int = CohortSetting<int32_t>;
using CohortSetting_Float = CohortSetting<float>;
using CohortSetting_Bool = CohortSetting<bool>;
using CohortSetting_Color = CohortSetting<engine::Color>;

/// The A/B test group the player is in, with its values by name.
class Cohort {
 public:
  int64_t variantID = 0;
  std::vector<CohortSetting_String> strings;
  std::vector<CohortSetting_Int> ints;
  std::vector<CohortSetting_Float> floats;
  std::vector<CohortSetting_Bool> bools;
  std::vector<CohortSetting_Color> colors;

  std::map<std::string, std::string> stringByName;
  std::map<std::string, int32_t> intByName;
  std::map<std::string, float> floatByName;
  std::map<std::string, bool> boolByName;
  std::map<std::string, engine::Color> colorByName;

  Cohort() = default;
  /// Copies the variant and every setting; the lookup tables stay empty
  /// until `Initialize`.
  Cohort(const Cohort& other);
  Cohort& operator=(const Cohort& other);

  /// Fills the lookup tables from the lists. A name met a second time, in
  /// the same list or another, is skipped with a warning: the first wins.
  void Initialize();

  bool TryGetString(const std::string& name, std::string& value) const;
  bool TryGetInt(const std::string& name, int32_t& value) const;
  bool TryGetFloat(const std::string& name, float& value) const;
  bool TryGetBool(const std::string& name, bool& value) const;
  bool TryGetColor(const std::string& name, engine::Color& value) const;

  /// The value, or "", 0, 0, false or white with the warning
  /// "Cohort : GetX : name = N not found".
  std::string GetString(const std::string& name) const;
  int32_t GetInt(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  engine::Color GetColor(const std::string& name) const;

  /// "[Cohort : Variant ID = N]" and every setting's text.
  std::string ToString() const;
};

/// "#" and eight upper-case hexadecimal digits RRGGBBAA.
std::string ColorToHtmlRGBA(const engine::Color& color);
/// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; false when it does not parse.
bool TryParseHtmlColor(const std::string& text, engine::Color& color);

}  // namespace Brisk
