#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace Stepdash {
class Character;
class CharacterBody_GroundSensor;
class Placement;
class IAPlayer;
}  // namespace Stepdash

namespace harness {

/// A colour as the reports write it: "#RRGGBB" (alpha left out).
std::string HexColor(const engine::Color& color);

/// Follows one race: names the racers as they appear ("Player", "Opponent
/// 1", ...), writes the race trace (one JSON line per event: load,
/// gameStart, changeStep, rank, settledRank, jump, boost, push, money,
/// crown, kill, reachLevelEnd, levelCompleted, gameOver, continueOffer,
/// continue, gameOverConfirmed, skip, haptic) and gives the
/// racers' part of the race report and what the race paid. Create it before the race scene loads.
///
/// Racer events are held by handle and token, not by Subscription, since a
/// racer may be gone (a versus continue) before the race ends.
class RaceWatcher {
 public:
  /// Trace lines go to `trace`; null writes none.
  explicit RaceWatcher(std::ostream* trace);
  ~RaceWatcher();
  RaceWatcher(const RaceWatcher&) = delete;
  RaceWatcher& operator=(const RaceWatcher&) = delete;

  /// Drops every listener (before the scene goes).
  void Release();
  /// Forgets the racers seen so far (and starts their names over), keeping
  /// the race's own events: a scene reloaded before the race (a change of
  /// mode) brings its own racers.
  void ForgetRacers();

  /// One entry per racer seen: name, displayName, isMainPlayer, rank,
  /// progress, alive, finished.
  nlohmann::ordered_json Report() const;
  /// What the race added to a wallet since the watcher was made.
  int Earned(const std::string& wallet) const;

  /// No opponent is still on its way: each has finished or died.
  bool OpponentsDone() const;
  /// Continues the race has seen.
  int Continues() const { return continues_; }
  /// The last game over was confirmed (and no continue came after it).
  bool GameOverConfirmed() const { return gameOverConfirmed_; }

 private:
  struct Racer {
    std::string name;
    engine::Ref<Stepdash::Character> character;
    engine::Ref<Stepdash::CharacterBody_GroundSensor> sensor;
    engine::Event<>::Token killToken = 0;
    engine::Event<>::Token endToken = 0;
    uint64_t stepToken = 0;
    engine::Ref<Stepdash::Placement> placement;
    uint64_t rankToken = 0;
    uint64_t settledToken = 0;
    engine::Ref<Stepdash::IAPlayer> ia;
    uint64_t jumpToken = 0;
  };

  nlohmann::ordered_json Line(const char* event) const;
  void Write(const nlohmann::ordered_json& line);
  void Event(const char* event);
  std::string NameOf(const Stepdash::Character* character) const;
  bool Known(const Stepdash::Character* character) const;
  void Discover();
  void Watch(Stepdash::Character* character);

  std::ostream* trace_;
  std::vector<engine::Subscription> gameSubscriptions_;
  std::vector<Racer> racers_;
  std::vector<std::pair<std::string, int>> earned_;
  int humans_ = 0;
  int continues_ = 0;
  bool gameOverConfirmed_ = false;
  int opponents_ = 0;
};

}  // namespace harness
