#pragma once

#include <ostream>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Stepdash {
class Character_Movement;
}

namespace harness {

/// Adds the fingers to a race trace: a "touch" line when a finger goes
/// down, lifts or is cancelled, and a "movementStart" line when the main
/// player's racer first moves, so a trace shows what set the racer off.
/// Lines have the race trace's form: {"t", "frame", "event", ...}.
class RaceInputTrace : public engine::Behaviour {
 public:
  /// Creates it on its own object, kept across scene loads.
  static RaceInputTrace* Install(std::ostream* out);

  std::ostream* out = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void WatchMainPlayer();
  void StopWatching();

  engine::Subscription mainPlayer_;
  engine::Ref<Stepdash::Character_Movement> movement_;
  engine::Event<>::Token movementToken_ = 0;
};

}  // namespace harness
