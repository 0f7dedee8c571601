#include "engine/render/sorting_layers.h"

#include <vector>

#include "engine/core/static_reset.h"

namespace engine {
namespace {

std::vector<std::string>& Names() {
  static std::vector<std::string> names = {"Default"};
  return names;
}

// Layers a run added go with each engine reset.
const StaticResetRegistration kResetSortingLayers(&SortingLayers::Reset);

}  // namespace

int SortingLayers::Add(const std::string& name) {
  const int existing = NameToID(name);
  if (existing >= 0) return existing;
  Names().push_back(name);
  return static_cast<int>(Names().size()) - 1;
}

int SortingLayers::NameToID(const std::string& name) {
  const auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SortingLayers::IDToName(int id) {
  const auto& names = Names();
  if (id < 0 || id >= static_cast<int>(names.size())) return "";
  return names[static_cast<size_t>(id)];
}

// Ids are handed out in drawing order, so the value of a layer is its id.
int SortingLayers::GetLayerValueFromID(int id) {
  if (id < 0 || id >= static_cast<int>(Names().size())) return 0;
  return id;
}

void SortingLayers::Reset() { Names().assign(1, "Default"); }

}  // namespace engine
