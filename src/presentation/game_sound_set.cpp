#include "presentation/game_sound_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

namespace Stepdash {
namespace {

constexpr float kRate = static_cast<float>(GameSoundSet::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

Samples Silence(float seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }

// White noise from its own small generator, so a seed gives the same hiss.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Attack then exponential decay, and a short fade at the very end so no clip
// stops on a click.
float Envelope(float t, float length, float attack, float decay) {
  if (t < 0 || t >= length) return 0;
  const float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  const float fall = std::exp(-std::max(0.0f, t - attack) / decay);
  const float tail = std::min(1.0f, (length - t) / 0.005f);
  return rise * fall * tail;
}

float Hertz(int midiNote) {
  return 440.0f * std::pow(2.0f, (static_cast<float>(midiNote) - 69.0f) / 12.0f);
}

// Adds `source` into `out` from `atSeconds`, growing `out` as needed.
void MixInto(Samples& out, const Samples& source, float atSeconds, float gain = 1) {
  const size_t start = static_cast<size_t>(atSeconds * kRate);
  if (out.size() < start + source.size()) out.resize(start + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) out[start + i] += gain * source[i];
}

// One note of a soft, rounded timbre: a few harmonics that fade faster the
// higher they are.
Samples Note(float hertz, float seconds, float attack, float decay, int harmonics,
             float brightness) {
  Samples s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0;
    float amp = 1;
    for (int h = 1; h <= harmonics; ++h) {
      v += amp * std::sin(kTwoPi * hertz * static_cast<float>(h) * t) *
           std::exp(-t * static_cast<float>(h - 1) * 2.0f);
      amp *= brightness;
    }
    s[i] = v * Envelope(t, seconds, attack, decay);
  }
  return s;
}

// Noise through a one-pole low-pass whose cut-off moves from `fromHz` to `toHz`.
Samples FilteredNoise(uint32_t seed, float seconds, float fromHz, float toHz, float attack,
                      float decay) {
  Noise noise(seed);
  Samples s(static_cast<size_t>(seconds * kRate));
  float low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = fromHz + (toHz - fromHz) * (t / seconds);
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    low += a * (noise.Next() - low);
    s[i] = low * Envelope(t, seconds, attack, decay);
  }
  return s;
}

// A sine whose pitch glides from `fromHz` to `toHz` (exponentially, as the ear hears).
Samples Glide(float fromHz, float toHz, float seconds, float attack, float decay,
              float vibratoHz = 0) {
  Samples s(static_cast<size_t>(seconds * kRate));
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    if (vibratoHz > 0) hz *= 1.0f + 0.03f * std::sin(kTwoPi * vibratoHz * t);
    phase += kTwoPi * hz / kRate;
    s[i] = std::sin(phase) * Envelope(t, seconds, attack, decay);
  }
  return s;
}

void Normalise(Samples& s, float peak) {
  float most = 0;
  for (float v : s) most = std::max(most, std::fabs(v));
  if (most <= 0) return;
  for (float& v : s) v *= peak / most;
}

Samples Footstep(int variant) {
  // A soft thud on a stair: a low body and a short scuff, each variant a
  // little different in weight and grain.
  const float body = 95.0f + 12.0f * static_cast<float>(variant);
  Samples s = Glide(body * 1.4f, body, 0.09f, 0.002f, 0.025f);
  MixInto(s,
          FilteredNoise(101u + static_cast<uint32_t>(variant), 0.06f, 2600.0f - 300.0f * variant,
                        500.0f, 0.001f, 0.015f),
          0.0f, 0.6f);
  Normalise(s, 0.45f);
  return s;
}

Samples Boost() {
  Samples s = FilteredNoise(202u, 0.55f, 300.0f, 5000.0f, 0.06f, 0.25f);
  MixInto(s, Glide(220.0f, 880.0f, 0.45f, 0.03f, 0.2f), 0.0f, 0.35f);
  Normalise(s, 0.6f);
  return s;
}

Samples Gem() {
  Samples s = Note(Hertz(88), 0.35f, 0.002f, 0.12f, 3, 0.3f);        // E6
  MixInto(s, Note(Hertz(95), 0.4f, 0.002f, 0.15f, 3, 0.3f), 0.06f);  // B6
  Normalise(s, 0.5f);
  return s;
}

Samples Push() {
  Samples s = Glide(170.0f, 60.0f, 0.16f, 0.002f, 0.05f);
  MixInto(s, FilteredNoise(303u, 0.05f, 3000.0f, 800.0f, 0.001f, 0.012f), 0.0f, 0.5f);
  Normalise(s, 0.6f);
  return s;
}

Samples Fall() {
  // A falling whistle over the wind.
  Samples s = Glide(900.0f, 180.0f, 0.85f, 0.02f, 0.6f, 6.0f);
  MixInto(s, FilteredNoise(404u, 0.85f, 1500.0f, 300.0f, 0.1f, 0.5f), 0.0f, 0.5f);
  Normalise(s, 0.5f);
  return s;
}

Samples Land() {
  Samples s = Glide(110.0f, 55.0f, 0.2f, 0.002f, 0.06f);
  MixInto(s, FilteredNoise(505u, 0.09f, 1800.0f, 300.0f, 0.001f, 0.03f), 0.0f, 0.7f);
  Normalise(s, 0.6f);
  return s;
}

Samples Fanfare() {
  // Up the major chord, the last note held, a fifth under it for body.
  Samples s;
  const int notes[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i)
    MixInto(s, Note(Hertz(notes[i]), 0.2f, 0.01f, 0.15f, 5, 0.55f), 0.13f * i);
  MixInto(s, Note(Hertz(84), 0.9f, 0.01f, 0.45f, 5, 0.55f), 0.39f);
  MixInto(s, Note(Hertz(79), 0.9f, 0.01f, 0.45f, 4, 0.5f), 0.39f, 0.6f);
  MixInto(s, Note(Hertz(76), 0.9f, 0.01f, 0.45f, 4, 0.5f), 0.39f, 0.5f);
  Normalise(s, 0.7f);
  return s;
}

Samples GameOverSting() {
  // Down by semitones, slower each time: the comic "oh no".
  Samples s;
  const int notes[] = {67, 66, 65};
  float at = 0;
  for (int i = 0; i < 3; ++i) {
    MixInto(s, Note(Hertz(notes[i]), 0.28f, 0.01f, 0.2f, 3, 0.4f), at);
    at += 0.26f + 0.04f * i;
  }
  MixInto(s, Glide(Hertz(64), Hertz(62), 0.7f, 0.01f, 0.4f, 5.0f), at, 0.8f);
  Normalise(s, 0.6f);
  return s;
}

Samples ConfettiPop(int variant) {
  Samples s =
      FilteredNoise(606u + static_cast<uint32_t>(variant), 0.04f, 6000.0f, 2000.0f, 0.001f, 0.01f);
  MixInto(s, Glide(1800.0f + 250.0f * variant, 2600.0f + 250.0f * variant, 0.05f, 0.001f, 0.015f),
          0.0f, 0.4f);
  Normalise(s, 0.35f);
  return s;
}

Samples Tick() {
  Samples s = Note(1000.0f, 0.06f, 0.001f, 0.02f, 2, 0.3f);
  Normalise(s, 0.4f);
  return s;
}

Samples Click() {
  Samples s = Note(2100.0f, 0.03f, 0.0005f, 0.008f, 1, 0);
  Normalise(s, 0.35f);
  return s;
}

Samples ShopTap() {
  Samples s = Note(Hertz(76), 0.1f, 0.001f, 0.035f, 4, 0.5f);
  Normalise(s, 0.4f);
  return s;
}

Samples BlockBreak() {
  Samples s = FilteredNoise(707u, 0.28f, 4000.0f, 300.0f, 0.001f, 0.08f);
  for (int i = 0; i < 4; ++i) {
    MixInto(s,
            FilteredNoise(708u + static_cast<uint32_t>(i), 0.03f, 5000.0f, 2000.0f, 0.001f, 0.008f),
            0.03f + 0.05f * i, 0.6f);
  }
  MixInto(s, Glide(140.0f, 70.0f, 0.2f, 0.002f, 0.06f), 0.0f, 0.6f);
  Normalise(s, 0.6f);
  return s;
}

Samples Music() {
  // Four bars at 120 beats a minute over C, A minor, F and G: a plucked bass
  // on the beats, the chord broken in eighths, a soft hat on the off-beats.
  // Every note ends inside the loop, so it repeats without a seam.
  constexpr float beat = 0.5f;
  const int roots[] = {48, 45, 41, 43};
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  Samples s = Silence(16 * beat);
  for (int bar = 0; bar < 4; ++bar) {
    for (int b = 0; b < 4; ++b) {
      const float at = (static_cast<float>(bar) * 4 + static_cast<float>(b)) * beat;
      MixInto(s, Note(Hertz(roots[bar]), beat * 0.9f, 0.005f, 0.2f, 3, 0.4f), at, 0.5f);
      for (int e = 0; e < 2; ++e) {
        const int note = chords[bar][(b * 2 + e) % 3] + 12;
        MixInto(s, Note(Hertz(note), beat * 0.45f, 0.003f, 0.08f, 2, 0.25f), at + e * beat * 0.5f,
                0.22f);
      }
      MixInto(s,
              FilteredNoise(809u + static_cast<uint32_t>(bar * 4 + b), 0.04f, 9000.0f, 7000.0f,
                            0.001f, 0.01f),
              at + beat * 0.5f, 0.12f);
    }
  }
  s.resize(static_cast<size_t>(16 * beat * kRate));
  Normalise(s, 0.5f);
  return s;
}

struct Set {
  std::map<std::string, std::vector<engine::AudioClipPtr>> clips;
  std::vector<std::string> names;
  std::vector<engine::AudioClipPtr> none;

  void Add(const std::string& name, Samples samples, int variant = -1) {
    const std::string clipName = variant < 0 ? name : name + std::to_string(variant);
    if (!clips.contains(name)) names.push_back(name);
    clips[name].push_back(
        engine::AudioClip::FromSamples(clipName, std::move(samples), GameSoundSet::kSampleRate));
  }
};

const Set& TheSet() {
  static const Set set = [] {
    Set s;
    for (int v = 0; v < 4; ++v) s.Add(GameSoundSet::kFootstep, Footstep(v), v);
    s.Add(GameSoundSet::kBoost, Boost());
    s.Add(GameSoundSet::kGem, Gem());
    s.Add(GameSoundSet::kPush, Push());
    s.Add(GameSoundSet::kFall, Fall());
    s.Add(GameSoundSet::kLand, Land());
    s.Add(GameSoundSet::kFanfare, Fanfare());
    s.Add(GameSoundSet::kGameOver, GameOverSting());
    for (int v = 0; v < 3; ++v) s.Add(GameSoundSet::kConfetti, ConfettiPop(v), v);
    s.Add(GameSoundSet::kCountdownTick, Tick());
    s.Add(GameSoundSet::kClick, Click());
    s.Add(GameSoundSet::kShopTap, ShopTap());
    s.Add(GameSoundSet::kBlockBreak, BlockBreak());
    s.Add(GameSoundSet::kMusic, Music());
    return s;
  }();
  return set;
}

}  // namespace

const std::vector<engine::AudioClipPtr>& GameSoundSet::Clips(const std::string& name) {
  const Set& set = TheSet();
  auto it = set.clips.find(name);
  return it == set.clips.end() ? set.none : it->second;
}

const std::vector<std::string>& GameSoundSet::Names() { return TheSet().names; }

}  // namespace Stepdash
