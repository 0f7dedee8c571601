#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

/// A number no other mesh or texture of this run has, even one made later at
/// the same address: the GPU caches key on it. A copy gets a fresh id, since
/// it is a different resource from then on.
class ResourceId {
 public:
  ResourceId() : value_(Next()) {}
  ResourceId(const ResourceId&) : value_(Next()) {}
  ResourceId& operator=(const ResourceId&) { return *this; }
  uint64_t value() const { return value_; }

 private:
  static uint64_t Next() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
  }
  uint64_t value_;
};

}  // namespace engine
