/*
 * Keeps one static list of actions for each of three update passes. Queue appends under the list's
 * lock and lowers its nothingPending flag; the matching override calls Drain, which takes the
 * whole list and runs it. The lists do not belong to the component, so work queued before
 * initVelaThread waits there until a dispatcher runs.
 */
#include "publisher_sdk/vela_thread.h"

#include "engine/core/game_object.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

struct VelaThread::Pending {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
  // Read without the lock as the fast path of an idle frame.
  std::atomic<bool> nothingPending{true};
};

VelaThread::Pending& VelaThread::UpdateList() {
  static Pending pending;
  return pending;
}
VelaThread::Pending& VelaThread::LateUpdateList() {
  static Pending pending;
  return pending;
}
VelaThread::Pending& VelaThread::FixedUpdateList() {
  static Pending pending;
  return pending;
}

void VelaThread::initVelaThread(bool /*visible*/) {
  // Repeated calls create no second object while a dispatcher is registered. Once OnDisable has
  // cleared instance_, a new one can be created.
  if (instance_) return;
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(object);
  instance_ = object->AddComponent<VelaThread>();
}

void VelaThread::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void VelaThread::Queue(Pending& pending, std::function<void()> action) {
  if (!action) {
    BriskSDKLog::LogError("VelaThread : executeInUpdate : argument null : action");
    return;
  }
  std::lock_guard lock(pending.mutex);
  pending.actions.push_back(std::move(action));
  pending.nothingPending.store(false, std::memory_order_release);
}

void VelaThread::executeInUpdate(std::function<void()> action) {
  Queue(UpdateList(), std::move(action));
}
void VelaThread::executeInLateUpdate(std::function<void()> action) {
  Queue(LateUpdateList(), std::move(action));
}
void VelaThread::executeInFixedUpdate(std::function<void()> action) {
  Queue(FixedUpdateList(), std::move(action));
}

void VelaThread::Drain(Pending& pending, std::vector<std::function<void()>>& copy) {
  if (pending.nothingPending.load(std::memory_order_acquire)) return;
  copy.clear();
  {
    std::lock_guard lock(pending.mutex);
    // Swapping takes the whole list in one step, which keeps the lock short. The flag is raised
    // under the same lock: otherwise a Queue call could slip in between, and its action would sit
    // unnoticed behind a flag that says nothing is pending.
    copy.swap(pending.actions);
    pending.nothingPending.store(true, std::memory_order_release);
  }
  // Outside the lock: an action may queue the next one, which waits a frame.
  for (auto& action : copy) action();
  // Destroys the actions that ran, so that what they captured is released now and not at the next
  // pass that has work.
  copy.clear();
}

void VelaThread::Update() { Drain(UpdateList(), updateCopy_); }
void VelaThread::LateUpdate() { Drain(LateUpdateList(), lateUpdateCopy_); }
void VelaThread::FixedUpdate() { Drain(FixedUpdateList(), fixedUpdateCopy_); }

void VelaThread::OnDisable() {
  // Disabling some other dispatcher leaves the registered one in place.
  if (instance_ == this) instance_ = nullptr;
}

void VelaThread::ClearAll() {
  for (Pending* p : {&UpdateList(), &LateUpdateList(), &FixedUpdateList()}) {
    std::lock_guard lock(p->mutex);
    p->actions.clear();
    p->nothingPending.store(true);
  }
}

}  // namespace BriskInternal
