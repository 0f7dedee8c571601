/*
 * Collects calls under a lock in one list; draining swaps that list out and runs the calls with
 * the lock released.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
  std::vector<std::function<void()>> draining;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> call) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.calls.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
  Queue& q = TheQueue();
  {
    std::lock_guard lock(q.mutex);
    if (q.calls.empty()) return;
    q.draining.swap(q.calls);
  }
  // With the lock released, a call may itself Post: the new one lands in `calls`, not in the list
  // being walked.
  for (auto& call : q.draining) call();
  q.draining.clear();
}

size_t MainThreadQueue::Pending() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.calls.size();
}

void MainThreadQueue::Clear() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.calls.clear();
}

}  // namespace engine
