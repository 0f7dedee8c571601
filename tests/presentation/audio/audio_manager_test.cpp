/*
 * Plays sounds through an AudioManager and checks them by the mix that comes out. The clips hold
 * one constant level, so after a PlaySound call the peak that Frame() returns tells both which
 * clip sounded and at what volume. Clips of 5 ms end inside the 10 ms frame that starts them,
 * which keeps one play from leaking into the next reading. Where silence is expected, the tests
 * also look at the one-shot counter, since a sound started at volume zero would read as 0 as well.
 */
#include <set>

#include "engine/animation/animation_bindings.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "presentation/audio/audio_fixture.h"

using audio_testing::AudioTest;
using audio_testing::Level;
using audio_testing::SequenceOf;
using engine::LogLevel;
using Stepdash::AudioManager;
using Stepdash::ESoundSequenceType;
using Stepdash::PlaySoundCommand;
using Stepdash::SoundLayer;

namespace {

// Short clips: each frame of 0.01 s shows only what was started in it.
constexpr float kShort = 0.005f;

// The clip's own level is 0.5, so each expected value is 0.5 times the factors of its case. The
// layer chain multiplies up through the parent: 0.8 * 0.5 = 0.4, giving 0.2. With all factors at
// once it is 0.5 * 0.5 * 0.4 * 0.5 * 0.5 = 0.025.
TEST_F(AudioTest, TheVolumeIsTheCommandTimesTheLayersTimesTheMasterTimesTheCaller) {
  auto root = std::make_shared<SoundLayer>();
  root->volume = 0.5f;
  auto effects = std::make_shared<SoundLayer>();
  effects->volume = 0.8f;
  effects->parent = root;
  struct Case {
    const char* what;
    float entryVolume;
    Stepdash::SoundLayerPtr layer;
    float master;
    float caller;
    float expected;
  };
  const Case cases[] = {
      {"plain", 1, nullptr, 1, 1, 0.5f},        {"entry", 0.5f, nullptr, 1, 1, 0.25f},
      {"layer chain", 1, effects, 1, 1, 0.2f},  {"master", 1, nullptr, 0.5f, 1, 0.25f},
      {"caller", 1, nullptr, 1, 0.25f, 0.125f}, {"all", 0.5f, effects, 0.5f, 0.5f, 0.025f},
  };
  auto asset = SequenceOf("Chime", {Level(0.5f, kShort)});
  AudioManager* manager = Manager({asset});
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The asset is changed in place after the manager has received it. The manager shares the same
    // object, so the next play by name sees the new values.
    asset->soundSequence.sounds[0].sound.volume = c.entryVolume;
    asset->soundSequence.soundLayer = c.layer;
    asset->soundSequence.masterVolume = c.master;
    manager->PlaySound("Chime", c.caller);
    EXPECT_NEAR(Frame(), c.expected, 1e-4f);
    // The second frame must be silent, otherwise a tail of this case would add to the level of the
    // next one.
    EXPECT_NEAR(Frame(), 0.0f, 1e-6f);
  }
  // A layer of its own on the entry wins over the sequence's.
  asset->soundSequence.sounds[0].sound.soundlayer = root;
  asset->soundSequence.soundLayer = effects;
  asset->soundSequence.masterVolume = 1;
  asset->soundSequence.sounds[0].sound.volume = 1;
  manager->PlaySound("Chime", 1.0f);
  // The clip's 0.5 times root's 0.5 is 0.25. Had the sequence's layer been used, the chain through
  // effects would have given 0.2.
  EXPECT_NEAR(Frame(), 0.25f, 1e-4f);
}

// Which entry each play mixed, read back from the level it sounded at.
std::vector<int> PlayedEntries(AudioManager* manager, const std::string& name, int plays) {
  // Expects entry i to hold the level 0.1 * (i + 1) at full volume, in clips no longer than a
  // frame. A peak of 0.3 becomes 3 and then index 2, while silence becomes -1. Rounding absorbs
  // the small error of the mix.
  std::vector<int> played;
  for (int i = 0; i < plays; ++i) {
    manager->PlaySound(name, 1.0f);
    played.push_back(static_cast<int>(std::lround(AudioTest::Frame() * 10.0f)) - 1);
  }
  return played;
}

TEST_F(AudioTest, SequencesTakeTheirEntriesInTurnShuffledOrAtRandomWithoutTheGlobalGenerator) {
  auto asset = SequenceOf("Steps", {Level(0.1f, kShort), Level(0.2f, kShort), Level(0.3f, kShort)});
  AudioManager* manager = Manager({asset});
  // The global generator is given a known state and a snapshot is taken. The comparison at the end
  // covers the plays of all three sequence types.
  engine::Random::InitState(42);
  const engine::Random::State before = engine::Random::GetState();

  // Sequential starts after the current index (0).
  EXPECT_EQ(PlayedEntries(manager, "Steps", 5), (std::vector<int>{1, 2, 0, 1, 2}));

  asset->soundSequence.sequenceType = ESoundSequenceType::Shuffle;
  // Twelve plays of three entries make four whole runs. The loop below cuts them into plays 0-2,
  // 3-5, 6-8 and 9-11, and a set of three distinct indices means that no entry repeated or was
  // left out within a run.
  const std::vector<int> shuffled = PlayedEntries(manager, "Steps", 12);
  for (int run = 0; run < 4; ++run) {
    const std::set<int> once(shuffled.begin() + run * 3, shuffled.begin() + run * 3 + 3);
    EXPECT_EQ(once, (std::set<int>{0, 1, 2})) << "run " << run;
  }
  // Not always the same order (a fixed order would pass the test above).
  EXPECT_NE(std::vector<int>(shuffled.begin(), shuffled.begin() + 3),
            std::vector<int>(shuffled.begin() + 3, shuffled.begin() + 6));

  // A fourth entry mid-run: the next play reshuffles over all four.
  Stepdash::SoundSequence::Entry fourth;
  // The level 0.4 keeps to the scale PlayedEntries reads, so this entry comes back as index 3.
  fourth.sound.audioClip = Level(0.4f, kShort);
  asset->soundSequence.sounds.push_back(fourth);
  // This play goes straight to the manager because its entry is read below from the shuffled order
  // and not from the mix. Together with the three plays that follow it makes one full run of four.
  manager->PlaySound("Steps", 1.0f);
  Frame();
  EXPECT_EQ(asset->soundSequence.shuffledIndices.size(), 4u);
  const std::vector<int> rest = PlayedEntries(manager, "Steps", 3);
  std::set<int> run(rest.begin(), rest.end());
  // The run's first play took the first place of the new order, so that index completes the three
  // that were heard.
  run.insert(asset->soundSequence.shuffledIndices[0]);
  EXPECT_EQ(run, (std::set<int>{0, 1, 2, 3}));

  asset->soundSequence.sequenceType = ESoundSequenceType::Random;
  // An even spread of 200 plays over four entries is 50 each. The bound of 20 leaves wide room for
  // chance and still catches an entry that is hardly ever picked.
  std::vector<int> counts(4, 0);
  for (int played : PlayedEntries(manager, "Steps", 200)) {
    // A silent play reads as -1, which as an index would run outside the counts, so the range
    // check has to end the test and not merely record a failure.
    ASSERT_GE(played, 0);
    ASSERT_LT(played, 4);
    ++counts[static_cast<size_t>(played)];
  }
  for (int c : counts) EXPECT_GT(c, 20);
  // Sound variety never moves the game's draws.
  EXPECT_EQ(engine::Random::GetState(), before);
}

// An entry with no clip hands over to the asset named as its fallback. The layer and the source
// name are settled along that path: the fallback's own values win, and the outer sequence fills in
// what the fallback left unset.
TEST_F(AudioTest, AnEntryWithoutAClipPlaysItsFallbackAndALoopOfFallbacksPlaysNothing) {
  auto fallback = SequenceOf("Fallback", {Level(0.3f, kShort)});
  auto named = std::make_shared<SoundLayer>();
  named->volume = 0.5f;
  auto asset = SequenceOf("WithFallback", {nullptr});
  asset->soundSequence.sounds[0].sound.fallbackSoundAsset = fallback;
  asset->soundSequence.soundLayer = named;
  AudioManager* manager = Manager({asset});
  Controller("Other");
  Frame();

  // The sequence's layer applies where the fallback set none.
  manager->PlaySound("WithFallback", 1.0f);
  // The fallback's 0.3 times the outer layer's 0.5.
  EXPECT_NEAR(Frame(), 0.15f, 1e-4f);
  // The fallback's own layer and source are kept over the sequence's.
  auto own = std::make_shared<SoundLayer>();
  // 0.3 * 0.2 = 0.06 shows that this layer replaces the outer one. Multiplying both would give
  // 0.03, and the outer one alone 0.15.
  own->volume = 0.2f;
  fallback->soundSequence.soundLayer = own;
  fallback->soundSequence.audioSourceName = "Other";
  // No controller has this name, so looking it up would log a "not found" warning. The count of
  // zero below shows that the outer name was never used.
  asset->soundSequence.audioSourceName = "Missing";
  {
    engine::ScopedLogCapture log;
    manager->PlaySound("WithFallback", 1.0f);
    EXPECT_NEAR(Frame(), 0.06f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not found"), 0);
    // The outer sequence's last command carries the source that was finally chosen, not the name
    // set on that sequence.
    EXPECT_EQ(asset->soundSequence.LastPlaySoundCommand().audioSourceName, "Other");
  }

  // A fallback back to itself used to recurse for ever.
  auto loop = SequenceOf("Loop", {nullptr});
  // The entry now holds a shared pointer to the asset that contains it. This cycle keeps the asset
  // alive until its entries are cleared.
  loop->soundSequence.sounds[0].sound.fallbackSoundAsset = loop;
  engine::ScopedLogCapture log;
  const int64_t shots = OneShots();
  manager->PlaySound(loop, 1.0f);
  EXPECT_EQ(Frame(), 0.0f);
  // No new one-shot means the play was given up altogether, not started without sound.
  EXPECT_EQ(OneShots(), shots);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "SoundSequence : UpdatePlaySoundCommand : the clip fallbacks go deeper"),
            1);
  loop->soundSequence.sounds.clear();  // lets the asset go
}

TEST_F(AudioTest, AnEmptySequencePlaysNothingAndWarns) {
  auto empty = SequenceOf("Empty", {});
  AudioManager* manager = Manager({empty});
  engine::ScopedLogCapture log;
  // The three types choose their entry in different ways, and with zero entries none of them has a
  // valid index to choose. Each must stop before it reads an entry, with one warning per play,
  // hence three in total.
  for (auto type :
       {ESoundSequenceType::Sequential, ESoundSequenceType::Shuffle, ESoundSequenceType::Random}) {
    empty->soundSequence.sequenceType = type;
    manager->PlaySound("Empty", 1.0f);
  }
  EXPECT_EQ(Frame(), 0.0f);
  EXPECT_EQ(OneShots(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "SoundSequence : UpdatePlaySoundCommand : the sequence has no entries"),
            3);
}

TEST_F(AudioTest, UnknownNamesAndMissingControllersAreSkippedWithTheirWarnings) {
  AudioManager* manager = Manager();
  engine::ScopedLogCapture log;
  manager->PlaySound(std::string("Nothing"), 1.0f);
  // The null is given a type so that the call goes to the overload taking a sound asset.
  manager->PlaySound(Stepdash::SoundAssetPtr(), 1.0f);
  EXPECT_TRUE(log.Contains("Sound not found : Nothing"));
  EXPECT_TRUE(log.Contains("SoundAsset null"));
  // A command for a controller that does not exist plays on the main one.
  PlaySoundCommand command;
  command.audioClip = Level(0.3f, kShort);
  command.audioSourceName = "Nowhere";
  manager->PlaySound(command, 1.0f);
  // The full 0.3 shows that falling back to the main controller costs no volume, although the
  // warning is logged too.
  EXPECT_NEAR(Frame(), 0.3f, 1e-4f);
  EXPECT_TRUE(log.Contains("Audio source controller : Nowhere not found."));
  // With no active default controller a one-shot and a set-and-play do nothing.
  manager->defaultSoundAudioSources.front()->gameObject()->SetActive(false);
  manager->PlaySound(command, 1.0f);
  command.setAndPlay = true;
  manager->PlaySound(command, 1.0f);
  EXPECT_EQ(Frame(), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No Audio Source Controller Available!"), 2);
}

TEST_F(AudioTest, ControllersMadeBeforeTheManagerAreAdoptedAndADuplicateNameKeepsTheFirst) {
  // Made before there is a manager to register with, so the manager has to find it when it starts.
  // The controller below comes later and arrives second under the same name.
  Stepdash::AudioSourceController* early = Controller("Music");
  // Without a manager the controller still runs its frames.
  Frame();
  engine::ScopedLogCapture log;
  AudioManager* manager = Manager();
  Stepdash::AudioSourceController* second = Controller("Music");
  EXPECT_EQ(manager->FindController("Music"), early);
  EXPECT_EQ(log.Count(LogLevel::Error, "two audio source controllers are named Music"), 1);
  // The refused one going away does not take the name with it.
  engine::Destroy(second->gameObject());
  Frame();
  EXPECT_EQ(manager->FindController("Music"), early);
  engine::Destroy(early->gameObject());
  Frame();
  EXPECT_EQ(manager->FindController("Music"), nullptr);
}

TEST_F(AudioTest, SetAndPlayLoopsOnItsControllerAndMuteSilencesEverythingAtOnce) {
  AudioManager* manager = Manager();
  Stepdash::AudioSourceController* music = Controller("Music");
  music->notAnimatable.baseVolume = 0.5f;
  PlaySoundCommand loop;
  // The clip is half a frame long, so hearing the same level in two frames in a row can only come
  // from looping. The level is 0.2 times the base volume 0.5.
  loop.audioClip = Level(0.2f, kShort);
  loop.setAndPlay = true;
  loop.loop = true;
  loop.audioSourceName = "Music";
  manager->PlaySound(loop, 1.0f);
  EXPECT_NEAR(Frame(), 0.1f, 1e-4f);
  EXPECT_NEAR(Frame(), 0.1f, 1e-4f);
  // A one-shot on the main controller mixes over the loop.
  manager->PlaySound(Level(0.3f, 1.0f), 1.0f);
  EXPECT_NEAR(Frame(), 0.4f, 1e-4f);

  const int64_t shots = OneShots();
  const int64_t audible = engine::Audio::mixer().stats().audibleSamples;
  manager->SetMute(true);
  // A play asked for while muted is dropped, not queued: the one-shot count stays where it was.
  manager->PlaySound(Level(0.3f, kShort), 1.0f);
  EXPECT_EQ(Frame(), 0.0f);
  EXPECT_EQ(OneShots(), shots);
  EXPECT_EQ(engine::Audio::mixer().stats().audibleSamples, audible);
  // Mute silences the output but does not stop the sources, which is why the loop is heard again
  // without a new play.
  EXPECT_TRUE(music->audioSource()->isPlaying());
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(engine::KeyValueStore::GetInt("Mute", -1), 1);
  manager->SetMute(false);
  EXPECT_NEAR(Frame(), 0.4f, 1e-4f);
  EXPECT_EQ(engine::KeyValueStore::GetInt("Mute", -1), 0);
}

TEST_F(AudioTest, AManagerStartsWithTheMuteOfTheLastLaunch) {
  // The preference has to be in the store before the manager is made, as the manager takes it up
  // when it starts.
  engine::KeyValueStore::SetInt("Mute", 1);
  AudioManager* manager = Manager();
  EXPECT_TRUE(manager->Mute());
  manager->PlaySound(Level(0.3f, kShort), 1.0f);
  EXPECT_EQ(Frame(), 0.0f);
  EXPECT_EQ(OneShots(), 0);
  EXPECT_EQ(engine::KeyValueStore::GetInt("Mute", -1), 1);
}

TEST_F(AudioTest, AnimatedVolumeAndPitchReachTheSourceAfterTheFramesUpdates) {
  Manager();
  Stepdash::AudioSourceController* c = Controller("Anim");
  // Volume is base * percent * scale: 0.5 * 0.5 * 2 = 0.5. Pitch works the same way: 2 * 0.75 *
  // 0.5 = 0.75. The products reach the source during the frame, so a frame has to run before they
  // are read.
  c->notAnimatable = {0.5f, 2.0f};
  c->animatedVolumePercent = 0.5f;
  c->animatedPitchPercent = 0.75f;
  c->volumeScale = 2.0f;
  c->pitchScale = 0.5f;
  Frame();
  EXPECT_FLOAT_EQ(c->audioSource()->volume(), 0.5f);
  EXPECT_FLOAT_EQ(c->audioSource()->pitch(), 0.75f);
  // Animation clips reach the percents by name.
  const engine::AnimationBindings::Binding* binding =
      engine::AnimationBindings::Find("AudioSourceController", "animatedVolumePercent");
  ASSERT_TRUE(binding);
  // The setter writes the same field as the direct assignment above, so the next frame gives 0.5 *
  // 0.25 * 2 = 0.25.
  binding->set(*c, 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(c->audioSource()->volume(), 0.25f);
}

}  // namespace
