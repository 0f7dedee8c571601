#pragma once

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/storage/key_value_store.h"
#include "presentation/audio_manager.h"
#include "support/engine_fixture.h"

namespace audio_testing {

constexpr int kRate = 8000;

/// A clip that holds one level: what the mix reads back tells which clip
/// played and how loud.
inline engine::AudioClipPtr Level(float value, float seconds = 1.0f) {
  return engine::AudioClip::FromSamples(
      "level" + std::to_string(value),
      std::vector<float>(static_cast<size_t>(seconds * kRate), value), kRate);
}

inline std::shared_ptr<Stepdash::SoundSequenceAsset> SequenceOf(
    const std::string& name, const std::vector<engine::AudioClipPtr>& clips) {
  auto asset = std::make_shared<Stepdash::SoundSequenceAsset>();
  asset->name = name;
  asset->soundSequence.sounds.clear();
  for (const auto& clip : clips) {
    Stepdash::SoundSequence::Entry entry;
    entry.sound.audioClip = clip;
    asset->soundSequence.sounds.push_back(entry);
  }
  return asset;
}

/// A clean engine with the store in memory and the mix kept, on SDL's dummy
/// audio device.
class AudioTest : public testing_support::EngineTest {
 public:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Audio::Open(engine::AudioOptions{kRate, false, "dummy"});
  }
  static void TearDownTestSuite() { engine::Audio::Close(); }
  void SetUp() override {
    EngineTest::SetUp();
    engine::KeyValueStore::Open(":memory:");
    engine::Audio::StartCapture();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::KeyValueStore::Close();
  }

  /// An object with an audio source and a controller, named `name`.
  static Stepdash::AudioSourceController* Controller(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::AudioSource>();
    return object->AddComponent<Stepdash::AudioSourceController>();
  }

  /// A manager whose main controller is "Main", with these sounds by name.
  static Stepdash::AudioManager* Manager(const std::vector<Stepdash::SoundAssetPtr>& sounds = {}) {
    Stepdash::AudioSourceController* main = Controller("Main");
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<Stepdash::AudioManager>();
    manager->defaultSoundAudioSources = {main};
    manager->soundAssetsCallableByName = sounds;
    object->SetActive(true);
    return manager;
  }

  /// The level the last frame mixed.
  static float Mixed() {
    const auto& out = engine::Audio::captured();
    return out.empty() ? 0.0f : out.back();
  }
  /// One frame of 0.01 s, and the loudest level it mixed.
  static float Frame() {
    const size_t before = engine::Audio::captured().size();
    Frames(1, 0.01f);
    const auto& out = engine::Audio::captured();
    float peak = 0;
    for (size_t i = before; i < out.size(); ++i) peak = std::max(peak, std::fabs(out[i]));
    return peak;
  }
  static int64_t OneShots() { return engine::Audio::mixer().stats().oneShotsStarted; }
};

}  // namespace audio_testing
