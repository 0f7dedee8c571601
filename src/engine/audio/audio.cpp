/*
 * Owns the program's one mixer and decides who pulls samples from it. With an open device in
 * device-driven mode, SDL2_mixer's hook calls the mixer on the audio thread; otherwise EndFrame
 * mixes each frame's share on the main thread and can append it to the capture. Both paths share
 * one static state object. Open closes an earlier device first, and Reset clears voices and
 * capture but leaves the device and its options alone.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace engine {
namespace {

struct AudioState {
  AudioMixer mixer;
  AudioOptions options;
  bool open = false;
  bool warned = false;
  bool capturing = false;
  // Samples owed to the frame clock but not yet mixed (a fraction of one).
  double owed = 0;
  std::vector<float> frameBuffer;
  std::vector<float> capture;
  // The device thread's scratch, sized once when the device opens.
  std::vector<float> deviceBuffer;
  int deviceChannels = 2;
};

AudioState& State() {
  static AudioState state;
  return state;
}

// SDL2_mixer's music hook is the one place the device asks for samples; our
// mixer fills it and SDL2_mixer's own channels stay unused.
void FillDevice(void* /*udata*/, Uint8* stream, int length) {
  AudioState& s = State();
  float* out = reinterpret_cast<float*>(stream);
  const int values = length / static_cast<int>(sizeof(float));
  const int channels = std::max(1, s.deviceChannels);
  const int frames = values / channels;
  // In frame-driven mode EndFrame does the mixing, so the device gets silence here; mixing in both
  // places would advance the voices twice. A request larger than the scratch buffer is also
  // answered with silence, which avoids allocating on the device thread.
  if (!s.options.deviceDriven || frames > static_cast<int>(s.deviceBuffer.size())) {
    std::fill(out, out + values, 0.0f);
    return;
  }
  // The mixer's output is mono, so each sample is then copied to every channel of its frame.
  s.mixer.Mix(s.deviceBuffer.data(), frames);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c)
      out[i * channels + c] = s.deviceBuffer[static_cast<size_t>(i)];
  }
}

void ResetAudio() { Audio::Reset(); }
const StaticResetRegistration kResetAudio(&ResetAudio);

}  // namespace

bool Audio::Open(const AudioOptions& options) {
  Close();
  AudioState& s = State();
  s.options = options;
  // Set before a device is tried, so that frame mixing runs at the requested rate even when none
  // opens.
  s.mixer.SetOutputRate(options.sampleRate);
  // SDL reads the driver from its environment only; it is put back at once,
  // so a window opened later in the same process gets the real device.
  const char* previous = SDL_getenv("SDL_AUDIODRIVER");
  // Copied because the pointer from SDL_getenv may not survive the SDL_setenv below.
  const std::string saved = previous ? previous : "";
  if (!options.driver.empty()) SDL_setenv("SDL_AUDIODRIVER", options.driver.c_str(), 1);
  const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!options.driver.empty()) {
    if (previous) {
      SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  if (init != 0) {
    if (!s.warned)
      Log::Warning(std::string("Audio : Open : no audio device, the game goes on silent : ") +
                   SDL_GetError());
    s.warned = true;
    return false;
  }
  if (Mix_OpenAudio(options.sampleRate, AUDIO_F32SYS, 2, 1024) != 0) {
    if (!s.warned)
      Log::Warning(std::string("Audio : Open : no audio device, the game goes on silent : ") +
                   Mix_GetError());
    s.warned = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  if (format != AUDIO_F32SYS || frequency <= 0) {
    Log::Warning("Audio : Open : the device refused 32-bit float samples, the game goes on silent");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  s.deviceChannels = channels;
  // The device may run at another rate than the one asked for; the mixer must follow it or sounds
  // would change pitch and speed.
  s.options.sampleRate = frequency;
  s.mixer.SetOutputRate(frequency);
  // Must be sized before the hook is installed, since the device thread may call FillDevice
  // straight away.
  s.deviceBuffer.assign(16384, 0.0f);
  s.open = true;
  Mix_HookMusic(&FillDevice, nullptr);
  Log::Info(std::string("Audio : Open : ") + SDL_GetCurrentAudioDriver() + " at " +
            std::to_string(frequency) + " Hz");
  return true;
}

void Audio::Close() {
  AudioState& s = State();
  if (!s.open) return;
  // The hook goes first, so the device stops asking the mixer for samples before it is closed.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
}

bool Audio::deviceOpen() { return State().open; }

const char* Audio::driverName() {
  const char* name = State().open ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "none";
}

AudioMixer& Audio::mixer() { return State().mixer; }

void Audio::EndFrame(float unscaledDelta) {
  AudioState& s = State();
  // If device-driven mode was asked for but no device opened, mixing continues below, so voices
  // still advance and end.
  if (s.open && s.options.deviceDriven) return;
  // The fraction carries over so that rounding never drifts from the clock. At 44100 Hz a 0.016 s
  // frame owes 705.6 samples: 705 are mixed and 0.6 is kept, so the next such frame mixes 706.
  s.owed += static_cast<double>(std::max(0.0f, unscaledDelta)) * s.mixer.outputRate();
  const int count = static_cast<int>(std::floor(s.owed));
  if (count <= 0) return;
  s.owed -= count;
  // The buffer only grows and may be longer than this frame, which is why the capture copies count
  // samples and not the whole buffer.
  if (s.frameBuffer.size() < static_cast<size_t>(count))
    s.frameBuffer.resize(static_cast<size_t>(count));
  s.mixer.Mix(s.frameBuffer.data(), count);
  if (s.capturing)
    s.capture.insert(s.capture.end(), s.frameBuffer.begin(), s.frameBuffer.begin() + count);
}

void Audio::SetPaused(bool paused) {
  State().mixer.SetPaused(paused);
  // The device keeps running: interface sounds still play over a pause.
}

bool Audio::paused() { return State().mixer.paused(); }

void Audio::StartCapture() {
  State().capturing = true;
  State().capture.clear();
}

const std::vector<float>& Audio::captured() { return State().capture; }

bool Audio::WriteCapture(const std::string& path, std::string* error) {
  return WriteWav(path, State().capture, State().mixer.outputRate(), error);
}

void Audio::Reset() {
  AudioState& s = State();
  s.mixer.Clear();
  s.capturing = false;
  s.capture.clear();
  s.owed = 0;
}

}  // namespace engine
