/*
 * Checks audio playback by its output: tests play constant or sine clips on sources, advance
 * frames of fixed length and examine the samples captured from the mixer. Constant clips make the
 * last captured sample equal the sum of the voices' gains, while sines reveal pitch and length.
 * The device is opened once for the suite, and capture starts afresh for a test after the engine's
 * own set-up.
 */
#include "engine/audio/audio.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/audio/wav_file.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

constexpr int kRate = 8000;

engine::AudioClipPtr Constant(float value, int samples) {
  return AudioClip::FromSamples("constant", std::vector<float>(static_cast<size_t>(samples), value),
                                kRate);
}

// The length is truncated to whole samples: 0.5 s gives 4000. The phase is computed in float
// throughout, so dividing by the integer rate loses no fraction.
engine::AudioClipPtr Sine(float hertz, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hertz * i / kRate);
  return AudioClip::FromSamples("sine", std::move(s), kRate);
}

// Tests mix on the frame clock, as headless runs do, through the real device
// on SDL's dummy driver.
class AudioTest : public testing_support::EngineTest {
 protected:
  static void SetUpTestSuite() {
    // SDL reads this variable when it picks an audio driver, so it has to be set before the device
    // is opened.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    opened = Audio::Open(engine::AudioOptions{kRate, false, "dummy"});
  }
  static void TearDownTestSuite() { Audio::Close(); }
  void SetUp() override {
    EngineTest::SetUp();
    Audio::StartCapture();
  }
  static AudioSource* Source() {
    return GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  static inline bool opened = false;
};

// Counts steps from below zero to zero or above, so a tone starting from silence adds nothing at
// its start. For 50 whole cycles, 49 crossings lie inside the tone and the last is its negative
// end meeting the silence after it.
int CountRisingZeroCrossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0 && s[i] >= 0);
  return n;
}

// Samples up to the last one that sounds.
int SoundingLength(const std::vector<float>& s) {
  // Here i is one past the sample looked at, so the unsigned index cannot wrap and i is itself the
  // length to return. Silent input gives 0.
  for (size_t i = s.size(); i > 0; --i) {
    if (std::fabs(s[i - 1]) > 1e-4f) return static_cast<int>(i);
  }
  return 0;
}

int CountNonSilent(const std::vector<float>& s) {
  int n = 0;
  for (float v : s) n += std::fabs(v) > 1e-4f;
  return n;
}

TEST_F(AudioTest, TheDummyDeviceOpensAndTheFrameClockMixesExactly) {
  ASSERT_TRUE(opened);
  EXPECT_STREQ(Audio::driverName(), "dummy");
  EXPECT_EQ(Audio::mixer().outputRate(), kRate);
  // 0.3 s in frames of 1/60 s leaves fractions of a sample; none is lost.
  Frames(18, 1.0f / 60.0f);
  // A frame is 133.33 samples, so 18 frames make 2400; dropping the fraction in each frame would
  // give 18 * 133 = 2394.
  EXPECT_EQ(Audio::captured().size(), static_cast<size_t>(kRate * 18 / 60));
}

TEST_F(AudioTest, PitchResamplesTheClip) {
  struct Case {
    float pitch;
    int length;  // samples the 0.5 s clip lasts at this pitch
  };
  for (const Case c : {Case{1.0f, 4000}, Case{2.0f, 2000}, Case{0.5f, 8000}}) {
    SCOPED_TRACE(c.pitch);
    // A fresh engine and a new capture keep one case's samples out of the next one's counts; the
    // source must be created after the reset.
    testing_support::ResetEngine();
    Audio::StartCapture();
    AudioSource* source = Source();
    source->clip = Sine(100, 0.5f);
    source->SetPitch(c.pitch);
    source->Play();
    // 1.5 s is 12000 samples, beyond the 8000 of the slowest case, so the source must have stopped
    // by the end.
    Frames(60, 0.025f);  // 1.5 s
    const auto& out = Audio::captured();
    // The same 50 cycles of 100 Hz, squeezed or stretched: the tone moves.
    EXPECT_NEAR(CountRisingZeroCrossings(out), 50, 1);
    EXPECT_NEAR(SoundingLength(out), c.length, 2);
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST_F(AudioTest, OneShotsOverlapAndFollowTheSourceVolumeAndMute) {
  AudioSource* source = Source();
  source->PlayOneShot(Constant(0.25f, kRate), 1.0f);
  source->PlayOneShot(Constant(0.25f, kRate), 0.5f);
  Frames(1, 0.1f);
  // Both voices sound at once: 0.25 * 1.0 + 0.25 * 0.5 = 0.375. Halving the source volume below
  // scales voices already running, giving 0.1875.
  EXPECT_NEAR(Audio::captured().back(), 0.375f, 1e-4f);
  source->SetVolume(0.5f);
  Frames(1, 0.1f);
  EXPECT_NEAR(Audio::captured().back(), 0.1875f, 1e-4f);
  const auto audibleBefore = Audio::mixer().stats().audibleSamples;
  source->SetMute(true);
  Frames(1, 0.1f);
  EXPECT_EQ(Audio::captured().back(), 0.0f);
  EXPECT_EQ(Audio::mixer().stats().audibleSamples, audibleBefore);
  EXPECT_EQ(Audio::mixer().stats().oneShotsStarted, 2);
  // Muted voices run on: unmuting after the clips' end brings nothing back.
  Frames(8, 0.1f);
  // By now 1.1 s have passed for clips of 1 s. Had muting held the voices, 0.8 s of them would
  // still be left to hear.
  source->SetMute(false);
  Frames(1, 0.1f);
  EXPECT_EQ(Audio::captured().back(), 0.0f);
}

TEST_F(AudioTest, ALoopHoldsOverTheListenersPauseAndInterfaceSoundsDoNot) {
  AudioSource* game = Source();
  // Ten samples last 1.25 ms, so the loop wraps 80 times in a 0.1 s frame.
  game->clip = Constant(0.2f, 10);
  game->loop = true;
  game->Play();
  AudioSource* ui = Source();
  ui->SetIgnoreListenerPause(true);
  Audio::SetPaused(true);
  ui->PlayOneShot(Constant(0.1f, kRate), 1.0f);
  Frames(1, 0.1f);
  EXPECT_NEAR(Audio::captured().back(), 0.1f, 1e-4f);
  // A paused source still counts as playing; it returns below at 0.2 on top of the interface
  // sound's 0.1. Disabling it, by contrast, ends isPlaying.
  EXPECT_TRUE(game->isPlaying());
  Audio::SetPaused(false);
  Frames(1, 0.1f);
  EXPECT_NEAR(Audio::captured().back(), 0.3f, 1e-4f);
  game->SetEnabled(false);
  Frames(1, 0.1f);
  EXPECT_NEAR(Audio::captured().back(), 0.1f, 1e-4f);
  EXPECT_FALSE(game->isPlaying());
}

TEST_F(AudioTest, ADisabledSourceStartsWhenEnabledAndAOneShotOnItIsDropped) {
  AudioSource* source = Source();
  source->SetEnabled(false);
  source->clip = Constant(0.2f, kRate);
  source->Play();
  // Play is remembered until the source is enabled but this is not: the level afterwards is 0.2,
  // not 0.7.
  source->PlayOneShot(Constant(0.5f, kRate));
  Frames(1, 0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(CountNonSilent(Audio::captured()), 0);
  source->SetEnabled(true);
  Frames(1, 0.1f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(Audio::captured().back(), 0.2f, 1e-4f);
}

TEST_F(AudioTest, WhatWasCapturedReadsBackAsAClip) {
  AudioSource* source = Source();
  source->PlayOneShot(Sine(200, 0.25f));
  Frames(10, 0.05f);
  const std::string path =
      (std::filesystem::temp_directory_path() / "stepdash_audio_test.wav").string();
  std::string error;
  ASSERT_TRUE(Audio::WriteCapture(path, &error)) << error;
  engine::AudioClipPtr back = AudioClip::Load(path);
  // Removed before the checks on the clip, so a failure there leaves no file behind.
  std::remove(path.c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sampleRate(), kRate);
  // The sizes must match before the loop, which indexes both buffers by the clip's length.
  ASSERT_EQ(back->samples().size(), Audio::captured().size());
  // The tone repeats every 40 samples; a stride of 97 shares no factor with that, so the
  // comparison visits different points of the wave.
  for (size_t i = 0; i < back->samples().size(); i += 97)
    EXPECT_NEAR(back->samples()[i], Audio::captured()[i], 1e-3f);
  EXPECT_FALSE(engine::WriteWav("/nonexistent-dir/x.wav", {0.0f}, kRate, &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos);
  EXPECT_FALSE(AudioClip::Load("/nonexistent-dir/x.wav"));
}

}  // namespace
