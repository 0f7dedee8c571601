#pragma once

#include <cstdint>

#include "harness/headless_session.h"

namespace harness {

/// One headless race set up for measuring: the race scene of `level` with
/// the bot finger playing it, a fixed seed and fixed 0.02 s frames, so two
/// runs play the same race. The key-value store lives in memory for the
/// race: a benchmark neither reads nor changes the player's saved game, and
/// every run starts from the same wallets and win rate.
///
/// Construction loads the scene and runs its first frame (the load of the
/// play; the finger taps the cover on its own); destruction clears the
/// engine and closes the in-memory store. One at a time.
///
/// The finger is the game's own bot finger, timed: its look ahead tries
/// dozens of sticks per frame, a cost no phone in a player's hand pays.
class BenchRace {
 public:
  static constexpr float kFrameTime = 0.02f;
  static constexpr int kDefaultSeed = 1;

  explicit BenchRace(int level, int seed = kDefaultSeed);
  ~BenchRace();
  BenchRace(const BenchRace&) = delete;
  BenchRace& operator=(const BenchRace&) = delete;

  /// Runs one whole frame.
  void Frame();
  /// Loads the race scene again, as the next level of a play does (the
  /// session, the store and the bot finger stay), and runs its first frame.
  void Reload();
  /// The play has ended: completed or lost.
  bool Ended() const;
  /// Racers on the course (the player and the opponents).
  int RacerCount() const;
  /// The level being played.
  int level() const { return level_; }
  /// Frames run since the scene was loaded, its first one included.
  int64_t frames() const { return frames_; }
  /// Wall seconds the bot finger spent choosing its sticks so far: the
  /// stand-in for a person's thumb is no cost of the game, so the figures
  /// hold it apart.
  double autopilotSeconds() const;

 private:
  HeadlessSession session_;
  int level_ = 0;
  int64_t frames_ = 0;
};

}  // namespace harness
