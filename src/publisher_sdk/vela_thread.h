#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/behaviour.h"

namespace BriskInternal {

/// The main-thread dispatcher: work queued from any thread (service
/// callbacks) runs on the main thread in the frame update, the after-update
/// pass or the physics step, in the order it was queued. Created at the
/// SDK's start-up and kept across scene loads.
class VelaThread : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "MainThreadExecuter";
  /// Early in each pass, so answers handed back this frame are seen this frame.
  static constexpr int kExecutionOrder = -2500;

  static VelaThread* instance() { return instance_; }

  /// Creates the dispatcher object once (`visible` is for debugging tools;
  /// the object is always kept across loads).
  static void initVelaThread(bool visible = false);
  /// Any thread. A null action is refused with an error naming "action".
  static void executeInUpdate(std::function<void()> action);
  static void executeInLateUpdate(std::function<void()> action);
  static void executeInFixedUpdate(std::function<void()> action);
  /// Drops everything queued (tests, the end of a command).
  static void ClearAll();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  struct Pending;
  static Pending& UpdateList();
  static Pending& LateUpdateList();
  static Pending& FixedUpdateList();
  static void Queue(Pending& pending, std::function<void()> action);
  static void Drain(Pending& pending, std::vector<std::function<void()>>& copy);

  static inline VelaThread* instance_ = nullptr;

  std::vector<std::function<void()>> updateCopy_;
  std::vector<std::function<void()>> lateUpdateCopy_;
  std::vector<std::function<void()>> fixedUpdateCopy_;
};

}  // namespace BriskInternal
