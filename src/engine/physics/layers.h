#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

/// The 32 named physics layers of the project. A collider's layer is its
/// game object's layer; rays and the collision matrix filter by it.
/// Layer 0 is "Default" from the start.
class Layers {
 public:
  static constexpr int kCount = 32;

  /// Names layer `index` (0..31); an index out of range is skipped with a warning.
  static void Define(int index, std::string name);
  /// The index of a named layer, or -1 (with a warning) when no layer has that name.
  static int NameToLayer(const std::string& name);
  /// The name of a layer; empty for an unnamed or out-of-range index.
  static std::string LayerToName(int index);
};

/// A set of layers as a bit field (bit n = layer n).
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

  /// The mask of the named layers; unknown names are skipped with a warning.
  static LayerMask GetMask(std::initializer_list<std::string> names);
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  /// The mask holding only `layer` (empty for an index outside 0..31).
  static constexpr LayerMask Of(int layer) {
    return LayerMask(layer >= 0 && layer < 32 ? (1u << layer) : 0u);
  }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
