#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace harness {

/// A running hash of the racers' poses at float bit precision (FNV-1a over
/// the exact bits, so a difference in the last bit of a float shows). The
/// golden determinism test and `race --hash` add every racer once per
/// simulated second, so two builds or two machines can be compared.
class PoseHash {
 public:
  void Add(uint32_t word);
  void Add(float value);
  void Add(const engine::Transform& transform);
  void Add(const engine::Vector3& position, const engine::Quaternion& rotation);
  /// Every racer of the active scene in the order the scene created them:
  /// the racer's own object, then each body of its figure as the physics
  /// has it (the drawn pose trails it by up to a step). Returns how many.
  size_t AddRacerPoses();

  uint64_t value() const { return hash_; }
  /// "0x" and sixteen hexadecimal digits.
  std::string Hex() const;

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace harness
