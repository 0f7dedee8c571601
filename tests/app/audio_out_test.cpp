#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/storage/key_value_store.h"
#include "support/binary_fixture.h"

namespace app_test {
namespace {

using json = nlohmann::json;

/// What a headless race played, from the WAV it wrote.
class AudioOutTest : public testing_support::StepdashBinaryTest {
 protected:
  static constexpr const char* kRace =
      "race --headless --autopilot --seed 3 --level 5 --max-seconds 60";

  engine::AudioClipPtr Race(const std::string& name) {
    EXPECT_EQ(RunStepdash(std::string(kRace) + " --trace " + dir + "/" + name +
                              ".jsonl --audio-out " + dir + "/" + name + ".wav",
                          name + ".json"),
              0)
        << Read("err.txt");
    return engine::AudioClip::Load(dir + "/" + name + ".wav");
  }

  // Root mean square of the samples in [from, from + length) seconds.
  static float Rms(const engine::AudioClip& clip, double from, double length) {
    const auto& s = clip.samples();
    const size_t a =
        std::min(s.size(), static_cast<size_t>(std::max(0.0, from) * clip.sampleRate()));
    const size_t b = std::min(s.size(), static_cast<size_t>((from + length) * clip.sampleRate()));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
  }

  static float MedianRms(const engine::AudioClip& clip, double window) {
    std::vector<float> all;
    for (double t = 0; t + window < clip.length(); t += window) all.push_back(Rms(clip, t, window));
    std::sort(all.begin(), all.end());
    return all.empty() ? 0.0f : all[all.size() / 2];
  }
};

// The audio runs on the frame clock: frame n ends at n × 0.02 s.
double SecondsOf(const json& line) { return line["frame"].get<double>() * 0.02; }

TEST_F(AudioOutTest, TheBoostsAndTheFanfareSoundWhenTheTraceSaysAndAMutedLaunchPlaysNothing) {
  engine::AudioClipPtr wav = Race("loud");
  ASSERT_TRUE(wav);
  const json report = json::parse(Read("loud.json"));
  ASSERT_EQ(report["result"], "LevelCompleted");
  EXPECT_NEAR(wav->length(), report["simulatedSeconds"].get<double>(), 0.03);

  // Music and footsteps run under the whole race; a boost or the fanfare
  // stands well above them.
  const float usual = MedianRms(*wav, 0.25);
  EXPECT_GT(usual, 0.005f);
  int boosts = 0;
  bool completed = false;
  for (const json& line : JsonLines("loud.jsonl")) {
    if (line["event"] == "boost") {
      ++boosts;
      EXPECT_GT(Rms(*wav, SecondsOf(line) - 0.02, 0.25), 1.5f * usual) << line.dump();
    } else if (line["event"] == "levelCompleted") {
      completed = true;
      // The fanfare would end after the race stops; what was mixed of it is there.
      const double t = SecondsOf(line) - 0.02;
      EXPECT_GT(Rms(*wav, t, wav->length() - t), 1.5f * usual);
      EXPECT_LT(Rms(*wav, t - 1.0, 0.25), Rms(*wav, t, wav->length() - t));
    }
  }
  EXPECT_GT(boosts, 0);
  EXPECT_TRUE(completed);

  // The player muted the game in this launch; the next one mixes nothing.
  ASSERT_TRUE(engine::KeyValueStore::Open(dir + "/store.sqlite3"));
  engine::KeyValueStore::SetInt("Mute", 1);
  engine::KeyValueStore::Close();
  engine::AudioClipPtr muted = Race("muted");
  ASSERT_TRUE(muted);
  EXPECT_GT(muted->length(), 1.0f);
  EXPECT_TRUE(std::all_of(muted->samples().begin(), muted->samples().end(),
                          [](float v) { return v == 0.0f; }));
}

TEST_F(AudioOutTest, AnAudioFileThatCannotBeWrittenFailsTheRace) {
  EXPECT_EQ(
      RunStepdash("race --headless --level 1 --max-seconds 0.2 --audio-out /nonexistent-dir/a.wav"),
      1);
  EXPECT_NE(Read("err.txt").find("--audio-out"), std::string::npos);
}

}  // namespace
}  // namespace app_test
