/*
 * Holds answers until their time on the engine clock, then calls them from Update; Deliver runs a
 * callback at once or queues it for a single worker thread, started by the first such call. The
 * due list is static and has no lock, so it belongs to the main thread, while the mutex guards the
 * worker queue and its flags.
 */
#include "service_clients/service_runner.h"

#include <algorithm>
#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace service_clients {

ServiceRunner* ServiceRunner::Ensure() {
  if (instance_ && !instance_->isDestroyed()) return instance_;
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(object);
  instance_ = object->AddComponent<ServiceRunner>();
  return instance_;
}

void ServiceRunner::Schedule(double delaySeconds, std::function<void()> due) {
  Ensure();
  due_.push_back(
      Due{engine::Time::realtimeSinceStartup() + delaySeconds, ++sequence_, std::move(due)});
}

void ServiceRunner::Deliver(Delivery delivery, std::function<void()> callback) {
  if (delivery == Delivery::Main) {
    callback();
    return;
  }
  Ensure()->HandToWorker(std::move(callback));
}

size_t ServiceRunner::Pending() { return due_.size(); }

void ServiceRunner::Update() {
  if (due_.empty()) return;
  const double now = engine::Time::realtimeSinceStartup();
  // Taken out before any is called: an answer may schedule the next one.
  dueNow_.clear();
  for (auto it = due_.begin(); it != due_.end();) {
    if (it->at <= now) {
      dueNow_.push_back(std::move(*it));
      it = due_.erase(it);
    } else {
      ++it;
    }
  }
  // Earliest first; answers due at the same instant run in the order they were scheduled.
  std::sort(dueNow_.begin(), dueNow_.end(), [](const Due& a, const Due& b) {
    return a.at != b.at ? a.at < b.at : a.sequence < b.sequence;
  });
  for (Due& d : dueNow_) d.call();
  dueNow_.clear();
}

void ServiceRunner::HandToWorker(std::function<void()> call) {
  {
    std::lock_guard lock(mutex_);
    workerQueue_.push_back(std::move(call));
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  wake_.notify_one();
}

void ServiceRunner::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !workerQueue_.empty(); });
    if (stopping_) return;
    std::function<void()> call = std::move(workerQueue_.front());
    workerQueue_.pop_front();
    // Set under the same lock as the pop, so WaitForWorker cannot take an empty queue for finished
    // work while the call still runs.
    running_ = true;
    lock.unlock();
    call();
    lock.lock();
    running_ = false;
    if (workerQueue_.empty()) idle_.notify_all();
  }
}

bool ServiceRunner::WaitForWorker(double maxSeconds) {
  ServiceRunner* runner = instance_;
  if (!runner) return true;
  std::unique_lock lock(runner->mutex_);
  return runner->idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [runner] {
    return runner->stopping_ || (runner->workerQueue_.empty() && !runner->running_);
  });
}

void ServiceRunner::OnDestroy() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    workerQueue_.clear();
  }
  wake_.notify_one();
  // Joined outside the lock, which the worker needs to leave its loop. A call already running
  // finishes first; queued ones are dropped.
  if (worker_.joinable()) worker_.join();
  if (instance_ == this) {
    instance_ = nullptr;
    due_.clear();
  }
}

}  // namespace service_clients
