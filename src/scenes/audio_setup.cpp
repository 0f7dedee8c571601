/*
 * Builds the race scene's sound from code: the audio sources, the volume layers, one sound
 * sequence per name in the sound set, and the manager that receives them all. Each sequence is
 * routed by its name to a layer and, where it needs a voice of its own, to a named source. The
 * sources and sounds are made before the manager is switched on, and the components for phase
 * sounds and application pause come last.
 */
#include "scenes/audio_setup.h"

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "presentation/audio_manager.h"
#include "presentation/audio_source_controller.h"
#include "presentation/game_sound_set.h"
#include "presentation/game_state_sounds.h"
#include "presentation/uni_time.h"

namespace scenes {
namespace {

using engine::GameObject;
using Stepdash::GameSoundSet;

// With `ignorePause` the source goes on sounding while the audio listener is paused; here only the
// interface voice asks for that.
Stepdash::AudioSourceController* AddController(const std::string& name, bool ignorePause) {
  GameObject* object = GameObject::Create(name);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetIgnoreListenerPause(ignorePause);
  return object->AddComponent<Stepdash::AudioSourceController>();
}

struct Layers {
  Stepdash::SoundLayerPtr effects;
  Stepdash::SoundLayerPtr music;
  Stepdash::SoundLayerPtr interface;
};

Layers MakeLayers() {
  auto master = std::make_shared<Stepdash::SoundLayer>();
  Layers layers{std::make_shared<Stepdash::SoundLayer>(), std::make_shared<Stepdash::SoundLayer>(),
                std::make_shared<Stepdash::SoundLayer>()};
  // The music sits well under the effects.
  layers.effects->volume = 0.7f;
  layers.music->volume = 0.3f;
  layers.interface->volume = 0.8f;
  // One shared master is the parent of all three layers, so they have a common point of control.
  layers.effects->parent = layers.music->parent = layers.interface->parent = master;
  return layers;
}

Stepdash::SoundAssetPtr Asset(const std::string& name, const Stepdash::SoundLayerPtr& layer,
                              uint32_t seed) {
  auto asset = std::make_shared<Stepdash::SoundSequenceAsset>();
  asset->name = name;
  Stepdash::SoundSequence& sequence = asset->soundSequence;
  // Drops whatever entries a new sequence starts with, leaving exactly one per clip of this name.
  sequence.sounds.clear();
  for (const engine::AudioClipPtr& clip : GameSoundSet::Clips(name)) {
    Stepdash::SoundSequence::Entry entry;
    entry.sound.audioClip = clip;
    sequence.sounds.push_back(entry);
  }
  sequence.soundLayer = layer;
  sequence.SeedVariety(seed);
  return asset;
}

}  // namespace

void AddAudioToRaceScene() {
  const Layers layers = MakeLayers();
  Stepdash::AudioSourceController* effects = AddController("Effects", false);
  AddController("Footsteps", false);
  AddController("Music", false);
  AddController("Interface", true);

  std::vector<Stepdash::SoundAssetPtr> sounds;
  // Each sound gets its own seed, counted up in the order of the names, so reordering the names
  // changes which seed a sound receives.
  uint32_t seed = 1;
  for (const std::string& name : GameSoundSet::Names()) {
    // A sound that is neither interface nor music goes to the effects layer.
    const bool interface = name == GameSoundSet::kClick || name == GameSoundSet::kShopTap;
    const bool music = name == GameSoundSet::kMusic;
    Stepdash::SoundAssetPtr asset = Asset(name, music ? layers.music : interface ? layers.interface : layers.effects, seed++);
    // The cast holds because `Asset` makes nothing but sequence assets.
    auto& sequence = static_cast<Stepdash::SoundSequenceAsset&>(*asset).soundSequence;
    if (name == GameSoundSet::kFootstep) {
      // Never the same scuff twice running; each step restarts the one
      // footstep voice at the pitch of the racer's speed.
      sequence.sequenceType = Stepdash::ESoundSequenceType::Shuffle;
      // The source names set in this loop repeat the object names given to `AddController` above;
      // change both together.
      sequence.audioSourceName = "Footsteps";
      for (auto& entry : sequence.sounds) entry.sound.setAndPlay = true;
    } else if (name == GameSoundSet::kConfetti) {
      sequence.sequenceType = Stepdash::ESoundSequenceType::Random;
    } else if (music) {
      sequence.audioSourceName = "Music";
      for (auto& entry : sequence.sounds) {
        entry.sound.setAndPlay = true;
        entry.sound.loop = true;
      }
    } else if (interface) {
      // Puts taps on the source that ignores the listener's pause, so they can be heard while the
      // other sounds are held.
      sequence.audioSourceName = "Interface";
    }
    sounds.push_back(asset);
  }

  GameObject* managerObject = GameObject::Create("AudioManager");
  // Kept inactive while it is filled, so the manager becomes active only with its default source
  // and its sound list in place.
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<Stepdash::AudioManager>();
  manager->defaultSoundAudioSources = {effects};
  manager->soundAssetsCallableByName = sounds;
  managerObject->SetActive(true);

  engine::ComponentBuilderUtility::BuildComponent<Stepdash::GameStateSounds>();
  engine::ComponentBuilderUtility::BuildComponent<Stepdash::UniTimeApplicationPause>();
}

}  // namespace scenes
