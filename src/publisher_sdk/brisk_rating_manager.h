#pragma once

#include "engine/core/behaviour.h"

namespace BriskInternal {

/// Asks the player to rate the game in the store after good games: counts
/// them on the rate box and tries the prompt after each one. The rate box
/// (configured once, when the manager is created) decides whether the
/// prompt really comes: from the fifth good game on, a minute after the
/// installation and after the launch, a day after a "Later", and online.
class BriskRatingManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "BriskRatingManager";

  static constexpr int minimumGameCountBeforeRating = 5;
  static constexpr int delayAfterLaunchBeforeRatingInSeconds = 60;
  static constexpr int postponeCooldownBeforeRatingInSeconds = 86400;

  static BriskRatingManager* Instance();

  int MinimumGameCountBeforeRating() const { return minimumGameCountBeforeRating; }
  int DelayAfterLaunchBeforeRatingInSeconds() const {
    return delayAfterLaunchBeforeRatingInSeconds;
  }
  int PostponeCooldownBeforeRatingInSeconds() const {
    return postponeCooldownBeforeRatingInSeconds;
  }

  /// The end of a counted game. A good game is a completed level, or in a
  /// game without levels (`level` -1) a beaten best score.
  void NotifyShowRateBoxOpportunity(bool bestScoreBeaten, bool success, int level);

  void Awake() override;
  void OnDestroy() override;

 private:
  void TryToShowRateBox();
  void ShowRateBox();
};

}  // namespace BriskInternal
