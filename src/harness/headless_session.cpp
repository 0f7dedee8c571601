/*
 * Sets up the process-wide state of one run and takes it down again. The constructor prepares the
 * store and the level settings, resets the engine, and only then attaches input, host and audio.
 * End reverses this, and a flag lets it be called early and again from the destructor.
 */
#include "harness/headless_session.h"

#include "engine/audio/audio.h"
#include "engine/core/main_loop.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/level_manager.h"

namespace harness {

using GameFramework::SimpleGame::LevelManager;

HeadlessSession::HeadlessSession(const SessionOptions& options) : options_(options) {
  switch (options_.store) {
    case StoreUse::DataDirectory:
      engine::Paths::EnsureDataDirectory(&storeError_);
      break;
    case StoreUse::InMemory:
      engine::KeyValueStore::Open(":memory:");
      break;
    case StoreUse::Untouched:
      break;
  }
  // Comes after the store is opened, so the level goes into the store chosen above.
  if (options_.storedLevel) LevelManager::SetLevel(*options_.storedLevel);
  if (options_.levelOverride) LevelManager::levelOverride = *options_.levelOverride;
  if (options_.reseed) LevelManager::reseedOverride = *options_.reseed;

  engine::Engine::Reset();
  if (options_.fingers) engine::InputFeed::Reset();
  // Tests for presence, not value: a dpi of 0 still makes this call.
  if (options_.dpi) engine::Screen::SetDpiOverride(*options_.dpi);
  if (options_.fingers) engine::Engine::SetHost(&inputHost_);
  if (options_.audio) engine::Audio::Open(engine::AudioOptions{22050, false, "dummy"});
}

HeadlessSession::~HeadlessSession() { End(); }

void HeadlessSession::UseHost(engine::FrameHost* host) {
  if (!ended_) engine::Engine::SetHost(host);
}

void HeadlessSession::End() {
  if (ended_) return;
  ended_ = true;
  engine::Engine::Reset();
  if (options_.audio) engine::Audio::Close();
  if (options_.fingers) {
    engine::ScriptedInput::Clear();
    engine::InputFeed::Reset();
  }
  // The host may be inputHost_, a member, so the engine must drop its pointer before this object
  // is gone.
  engine::Engine::SetHost(nullptr);
  if (options_.dpi) engine::Screen::SetDpiOverride(0);
  LevelManager::levelOverride.reset();
  LevelManager::reseedOverride.reset();
  engine::KeyValueStore::Close();
}

}  // namespace harness
