#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace scenes {

/// The standings list's look, in reference canvas units (1080 x 1920).
struct StandingsLook {
  /// The list's top-left corner from the screen's top-left corner: below
  /// the level pill, clear of the screen's left edge.
  static constexpr float left = 28;
  static constexpr float top = 300;
  static constexpr float rowWidth = 400;
  static constexpr float rowHeight = 64;
  static constexpr float rowGap = 12;
  static constexpr int fontSize = 36;
  static constexpr float textPadding = 22;
  /// On the level-completed panel (centre origin, y up): the final rank,
  /// the row of earnings, and the crown's centre above the panel's top.
  static constexpr float rankY = -112;
  static constexpr float earningsY = -212;
  static constexpr float crownAboveTop = 150;
  /// The progress bar's centre from the top edge's middle (a little to the
  /// left, clear of the skip offer under the gems), its size, and the
  /// markers' size.
  static constexpr float progressBarCentreX = -60;
  static constexpr float progressBarCentreY = 218;
  static constexpr float progressBarWidth = 420;
  static constexpr float progressBarHeight = 26;
  static constexpr float progressMarkerSize = 52;
  /// The leader's crown over the racers' labels: its canvas (just over the
  /// labels', under the screens) and its size.
  static constexpr int crownCanvasOrder = 6;
  static constexpr float leaderCrownWidth = 92;
  static constexpr float leaderCrownHeight = 70;
  /// The ring around the main player's row.
  static constexpr engine::Color marker{1.0f, 0.85f, 0.2f, 1};
};

/// One standings row: the racer's colour behind "rank - name", a ring for
/// the main player, its opacity group and its animator.
engine::Template StandingsRowTemplate();

/// The names of the race's racers (the opponents' from the shipped names
/// resource) and the standings list on `playScreen`, sized to the racers at
/// the start tap by an updater on its own object, so it is there even while
/// the play screen is switched off; and the layout of the labels over the
/// racers' heads, which keeps them off the list's visible rows and off the
/// play screen's parts in `keepClearOf`; and the leader's crown, which
/// glides from leader to leader over their labels ("LeaderCrown/Crown").
void AddStandingsToRaceScene(engine::GameObject& playScreen,
                             const std::vector<engine::ui::RectTransform*>& keepClearOf);

/// The race's progress bar under the level pill on `playScreen`: a track
/// from the start to the finish flag, filled up to the main player, with
/// the main player's marker and the leader's (under a small crown).
/// Answers the bar's rectangle.
engine::ui::RectTransform* AddProgressBarToPlayScreen(engine::GameObject& playScreen);

/// The rewards of a race: the winner's crown, the count of what this race
/// paid, and on the level-completed `panel` the final rank, the crown worn
/// by the badge when first, and the coins and crowns earned.
void AddRewardsToRaceScene(engine::GameObject& panel);

}  // namespace scenes
