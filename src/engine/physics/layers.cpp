/*
 * Keeps one table of layer names for the whole program, indexed by layer number, which the lookups
 * scan and GetMask turns into mask bits.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

// Built on first use, so a call made during another file's static initialisation still finds a
// ready table.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> initial;
    initial[0] = "Default";
    return initial;
  }();
  return names;
}

}  // namespace

void Layers::Define(int index, std::string name) {
  if (index < 0 || index >= kCount) {
    Log::Warning("Layers : Define : index " + std::to_string(index) + " is outside 0..31; '" +
                 name + "' is not defined");
    return;
  }
  Names()[static_cast<size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(const std::string& name) {
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i) {
    // Unnamed slots hold empty strings, so an empty query must not match them; of duplicate names
    // the lowest index wins.
    if (!name.empty() && names[static_cast<size_t>(i)] == name) return i;
  }
  Log::Warning("Layers : NameToLayer : no layer named '" + name + "'");
  return -1;
}

std::string Layers::LayerToName(int index) {
  if (index < 0 || index >= kCount) return {};
  return Names()[static_cast<size_t>(index)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
  LayerMask mask;
  for (const std::string& name : names) {
    const int layer = Layers::NameToLayer(name);
    // Layers 0 and 3 give 1 | 8 = 9; -1 must be skipped, since a negative shift is undefined.
    if (layer >= 0) mask.value |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
