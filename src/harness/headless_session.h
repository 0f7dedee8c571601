#pragma once

#include <optional>
#include <string>

#include "engine/input/headless_input_host.h"

namespace engine {
class FrameHost;
}

namespace harness {

/// Where a run keeps the key-value store.
enum class StoreUse {
  /// The player's own store in the data directory, made if missing.
  DataDirectory,
  /// A store in memory: the run neither reads nor changes the saved game.
  InMemory,
  /// Nothing is opened up front: a run with a level override builds its
  /// course without reading or writing the store.
  Untouched,
};

struct SessionOptions {
  StoreUse store = StoreUse::DataDirectory;
  /// The level built, as if it were the stored one; the store is not told.
  std::optional<int> levelOverride;
  /// A level select: the level becomes the stored one, as in the game.
  std::optional<int> storedLevel;
  /// What the game draws after laying out the course, fixed by this seed.
  std::optional<int> reseed;
  /// Touches go through the platform step of each frame, as on a phone: a
  /// headless input host and an empty input feed (and, at the end, no
  /// scripted touches left behind).
  bool fingers = false;
  /// The screen density the run pretends to (0: the default density).
  std::optional<float> dpi;
  /// Sound through SDL's dummy audio device, mixed on the frame clock: the
  /// same run mixes the same samples, which a command may keep.
  bool audio = true;
};

/// Everything global one run of the game sets up, held for the run and put
/// back when it ends, whichever way it ends: the engine reset before and
/// after, the frame host, the input feed, the level and seed overrides and
/// the store. A command that returns early leaves nothing behind for the
/// next run in the same process. One at a time.
class HeadlessSession {
 public:
  explicit HeadlessSession(const SessionOptions& options);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  /// Why the data directory could not be made (empty when it was, or when
  /// the run does not use it). The run goes on with the store in memory.
  const std::string& storeError() const { return storeError_; }

  /// Frames go to `host` (a window the caller owns) instead of the
  /// session's own headless one, until `End`.
  void UseHost(engine::FrameHost* host);

  /// Tears the run down now (before the caller closes its window); the
  /// destructor then does nothing more.
  void End();

 private:
  SessionOptions options_;
  engine::HeadlessInputHost inputHost_;
  std::string storeError_;
  bool ended_ = false;
};

}  // namespace harness
