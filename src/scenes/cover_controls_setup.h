#pragma once

#include <memory>

#include "engine/math/color.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace scenes {

/// Where the cover's controls sit and how they look (reference units of the
/// 1080 x 1920 layout), for tests that look at their pixels.
struct CoverControlsLook {
  /// The selected mode's pill and the switches' "on": a bright blue and a
  /// fresh green that white text reads on, over the navy panels.
  static constexpr engine::Color selected{0.22f, 0.56f, 0.98f, 1};
  static constexpr engine::Color unselectedText{1, 1, 1, 0.78f};
  static constexpr engine::Color switchOn{0.30f, 0.82f, 0.47f, 1};
  static constexpr engine::Color switchOff{0.52f, 0.56f, 0.66f, 1};
  static constexpr engine::Color optionsDim{0.02f, 0.03f, 0.08f, 0.55f};
  /// The mode track's centre below the top edge (under the level and the
  /// best score, clear of the shop's button lower down), its size, and the
  /// offset of each half's centre from the middle.
  static constexpr float modesCentreY = 710;
  static constexpr float modesWidth = 720;
  static constexpr float modesHeight = 140;
  static constexpr float modeOffsetX = 174;
  /// The gear's centre from the top-left corner (the crowns sit top right),
  /// and its diameter.
  static constexpr float gearInset = 110;
  static constexpr float gearSize = 140;
  /// The options panel's centre above the screen's middle, and its size;
  /// the centre of its rows from the panel's centre.
  static constexpr float optionsCentreY = 40;
  static constexpr float optionsWidth = 860;
  static constexpr float optionsHeight = 1500;
  static constexpr float rowsCentreY = 20;
  /// Rows of the options panel are this far apart.
  static constexpr float rowSpacing = 170;
  /// The panel's rows, top down: sound, vibration, less motion, colour-safe,
  /// language, privacy; each row's centre above the rows' centre.
  static constexpr int optionRows = 6;
  static constexpr float RowY(int row) {
    return rowSpacing * (0.5f * static_cast<float>(optionRows - 1) - static_cast<float>(row));
  }
  /// The switch's centre left of a row's right end.
  static constexpr float switchInset = 130;
  /// The player's name field below the top edge, under the modes: its
  /// height, its width with the shortest name, the "Name" caption's width
  /// at its left, the room kept after the name, and the name's size.
  static constexpr float nameFieldCentreY = 880;
  static constexpr float nameFieldHeight = 110;
  static constexpr float nameFieldMinWidth = 480;
  static constexpr float nameCaptionWidth = 170;
  static constexpr float nameEndPadding = 50;
  static constexpr int nameFontSize = 54;
  /// The cover's best-score pill below the top edge, and its size.
  static constexpr float bestScoreCentreY = 565;
  static constexpr float bestScoreWidth = 380;
  static constexpr float bestScoreHeight = 86;
};

/// The game modes the race offers on its cover, in the order shown:
/// "Classic" (against the opponents) and "Solo" (alone on the stairs).
inline constexpr const char* kRaceGameModes[] = {"Classic", "Solo"};

/// The full-screen tap surface, first under the screens' canvas so every
/// control of a screen lies above it and takes its own taps.
void AddGameScreenButton(engine::GameObject& canvas);

/// The cover's mode toggles ("Modes/Classic", "Modes/Solo"): a tap selects
/// the mode (the scene restarts in it), a tap on the selected one plays.
void AddModeTogglesToCover(engine::GameObject& cover);

/// The player's name field on the cover ("NameField"): "Name" and the
/// stored name on a pill as wide as the name; a tap types a new one.
void AddNameFieldToCover(engine::GameObject& cover);

/// The gear on the cover ("OptionsButton") and the options panel it opens
/// ("OptionsPanel": the "Sound", "Vibration", "ReducedMotion" and
/// "ColourSafe" switches, the "Language" row, the "Privacy" row that opens
/// the privacy data settings, then "Close"). Later options join the panel's
/// "Rows".
void AddOptionsToCover(engine::GameObject& cover,
                       const std::shared_ptr<engine::AnimatorController>& animation);

/// Puts the options panel over everything added to the cover after it (the
/// shop's button and crowns), so its shade covers them and takes their taps.
void RaiseOptionsPanel(engine::GameObject& canvas);

/// The score displays: the cover's best score of the current mode
/// ("BestScore", shown only once there is one) and the play screen's score
/// ("Score", hidden while it is 0, which in this game it always is).
void AddScoreDisplays(engine::GameObject& cover, engine::GameObject& play);

/// The round restart button in the play screen's top left corner
/// ("RestartButton"), clear of the standings below it.
void AddRestartButton(engine::GameObject& screen);

/// The debug overlay over every screen ("DebugOverlay": the play time),
/// shown only while the debug manager has debug on.
void AddDebugOverlay(engine::GameObject& canvas);

}  // namespace scenes
