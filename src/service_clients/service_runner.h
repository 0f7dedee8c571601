#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/behaviour.h"
#include "service_clients/service_script.h"

namespace service_clients {

/// What the stand-ins have in flight: each answer is due after its scripted
/// delay on the engine's clock, and is then called on the main thread or
/// handed to the services' own worker thread, as a real client library
/// would. Lives on a hidden object kept across scene loads, created by the
/// first stand-in that needs it; its destruction drops what is still due and
/// joins the worker.
class ServiceRunner : public engine::Behaviour {
 public:
  /// Before the game's components, so an answer due this frame is seen this frame.
  static constexpr int kExecutionOrder = -3000;
  static constexpr const char* kObjectName = "ServiceClients";

  /// Runs `due` on the main thread once `delaySeconds` have passed on the
  /// engine's clock (at the first frame after, never inside this call).
  /// Main thread only.
  static void Schedule(double delaySeconds, std::function<void()> due);
  /// Calls a caller's callback on the thread `delivery` names: here and now,
  /// or on the services' worker thread. Main thread only.
  static void Deliver(Delivery delivery, std::function<void()> callback);
  /// Answers not yet called (main thread).
  static size_t Pending();
  /// Waits, at most `maxSeconds` of real time, until the worker thread has
  /// run every call handed to it; true when it has. Tests use it to make a
  /// frame's worker deliveries land before the next frame, as they would on
  /// an idle phone.
  static bool WaitForWorker(double maxSeconds);

  void Update() override;
  void OnDestroy() override;

 private:
  struct Due {
    double at;
    uint64_t sequence;
    std::function<void()> call;
  };

  static ServiceRunner* Ensure();
  void HandToWorker(std::function<void()> call);
  void WorkerLoop();

  static inline std::vector<Due> due_;
  static inline uint64_t sequence_ = 0;
  static inline ServiceRunner* instance_ = nullptr;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> workerQueue_;
  std::condition_variable idle_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread worker_;
  std::vector<Due> dueNow_;
};

}  // namespace service_clients
