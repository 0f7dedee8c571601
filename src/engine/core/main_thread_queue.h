#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Calls posted from worker threads, run on the main thread at the start of
/// the next frame, in the order they were posted.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> call);
  /// Runs what is queued (calls posted while draining wait for the next frame).
  static void Drain();
  static size_t Pending();
  static void Clear();
};

}  // namespace engine
