#include "engine/core/main_loop.h"

#include <chrono>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/platform/vibration.h"
#include "engine/storage/key_value_store.h"

namespace engine {
namespace {

// How long pausing and quitting may wait for a locked store file.
constexpr int kPauseFlushMs = 1000;
constexpr int kQuitFlushMs = 2000;

FrameHost nullHost;

struct LoopState {
  FrameHost* host = &nullHost;
  bool quit = false;
  bool paused = false;
};

LoopState& State() {
  static LoopState state;
  return state;
}

}  // namespace

void Engine::SetHost(FrameHost* host) { State().host = host ? host : &nullHost; }

FrameHost* Engine::host() { return State().host; }

void Engine::Frame(float unscaledDelta) {
  Scene& scene = Scene::Active();
  Time::BeginFrame(unscaledDelta);
  State().host->PollEvents();
  MainThreadQueue::Drain();
  scene.RunStarts();
  while (Time::NextFixedStep()) {
    scene.RunFixedUpdate();
    scene.RunSystemsFixedStep(Time::fixedDeltaTime());
  }
  Time::EndFixedSteps();
  scene.RunSystemsAfterFixedSteps();
  scene.RunUpdate();
  scene.RunDelayedCalls();
  scene.RunSystemsAnimate(Time::deltaTime(), Time::unscaledDeltaTime());
  scene.RunLateUpdate();
  scene.RunSystemsPreRender();
  State().host->Render();
  scene.EndOfFrame();
  SceneManager::ApplyPendingLoad();
  Audio::EndFrame(unscaledDelta);
  Vibration::EndFrame(unscaledDelta);
  // Writes that met another program's lock are retried without waiting.
  KeyValueStore::Flush(0);
}

int64_t Engine::Run(const RunOptions& options) {
  int64_t frames = 0;
  ManualClock simulated;
  const bool fixed = options.fixedFrameTime > 0;
  // A fixed frame time also drives the wall clock, so pacing that reads it
  // (ads, delays) replays the same way.
  if (fixed) Time::SetClock(&simulated);
  double last = Time::clock().Now();
  while (!State().quit && (options.maxFrames < 0 || frames < options.maxFrames)) {
    float delta;
    if (fixed) {
      simulated.Advance(options.fixedFrameTime);
      delta = static_cast<float>(options.fixedFrameTime);
    } else {
      const double now = Time::clock().Now();
      delta = static_cast<float>(now - last);
      last = now;
    }
    if (options.beforeLastFrame && frames + 1 == options.maxFrames) options.beforeLastFrame();
    Frame(delta);
    ++frames;
  }
  if (fixed) Time::SetClock(nullptr);
  if (State().quit) Scene::Active().SendApplicationQuit();
  KeyValueStore::Flush(kQuitFlushMs);
  return frames;
}

void Engine::Quit() { State().quit = true; }

bool Engine::quitRequested() { return State().quit; }

void Engine::MoveTaskToBack() {
  if (FrameHost* current = host()) current->MoveToBackground();
}

void Engine::SetApplicationPaused(bool paused) {
  if (State().paused == paused) return;
  State().paused = paused;
  Scene::Active().SendApplicationPause(paused);
  // A paused game may be killed without another word: save what waits now.
  if (paused) KeyValueStore::Flush(kPauseFlushMs);
}

bool Engine::applicationPaused() { return State().paused; }

void Engine::Reset() {
  Scene::Active().Clear();
  SceneManager::UnregisterAll();
  MainThreadQueue::Clear();
  Time::SetClock(nullptr);
  Time::Reset();
  // After the scene went, so what its objects did on the way out is dropped too.
  StaticReset::RunAll();
  State().quit = false;
  State().paused = false;
}

}  // namespace engine
