#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace scenes {

/// What the race scene's screens are made of, for tests that look at their
/// pixels. The interface is laid out for a 1080 x 1920 screen and scaled to
/// fit (halfway between width and height).
struct ScreensLook {
  static constexpr float referenceWidth = 1080;
  static constexpr float referenceHeight = 1920;
  /// Panels and the level pill: deep navy, nearly opaque.
  static constexpr engine::Color panel{0.10f, 0.14f, 0.30f, 0.92f};
  static constexpr engine::Color title{1, 1, 1, 1};
  /// The tap prompts: sunny yellow on the cover, coral after a game over,
  /// green after a completion; their text is navy.
  static constexpr engine::Color coverPrompt{1.0f, 0.80f, 0.20f, 1};
  static constexpr engine::Color gameOverPrompt{0.95f, 0.36f, 0.38f, 1};
  static constexpr engine::Color completedPrompt{0.30f, 0.82f, 0.47f, 1};
  static constexpr engine::Color promptText{0.10f, 0.14f, 0.30f, 1};
  /// The shade laid over the course behind the game-over screen, and the
  /// lighter one behind the completed screen, where the confetti shows.
  static constexpr engine::Color dim{0.02f, 0.03f, 0.08f, 0.45f};
  static constexpr engine::Color completedDim{0.02f, 0.03f, 0.08f, 0.18f};
  /// Centre of the prompts above the bottom edge, their size (reference units).
  static constexpr float promptCentreY = 300;
  static constexpr float promptWidth = 680;
  static constexpr float promptHeight = 150;
  /// Centre of the cover's level panel below the top edge, and its size.
  static constexpr float coverPanelCentreY = 380;
  static constexpr float coverPanelWidth = 760;
  static constexpr float coverPanelHeight = 240;
  /// Centre of the play screen's level pill below the top edge, and its size.
  static constexpr float playPillCentreY = 120;
  static constexpr float playPillWidth = 380;
  static constexpr float playPillHeight = 110;
  /// The gem counter's pill, at the top right corner, `gemPillInset` in.
  static constexpr engine::Vector2 gemPillSize{230, 84};
  static constexpr float gemPillInset = 30;
  /// Centre of the end screens' panel above the screen centre, and its size.
  static constexpr float endPanelCentreY = 100;
  static constexpr float endPanelWidth = 900;
  static constexpr float endPanelHeight = 560;
  /// The countdown screen: a deeper shade than the game over's (the two
  /// stack), its panel large enough to hide the game-over panel and badge,
  /// the continue button in green, "No thanks" in a quiet navy.
  static constexpr engine::Color continueDim{0.02f, 0.03f, 0.08f, 0.5f};
  static constexpr float continuePanelCentreY = 90;
  static constexpr float continuePanelWidth = 940;
  static constexpr float continuePanelHeight = 960;
  static constexpr engine::Color continueBacking{0.10f, 0.14f, 0.30f, 1};
  static constexpr engine::Color continueButton{0.30f, 0.82f, 0.47f, 1};
  static constexpr engine::Color declineButton{0.16f, 0.20f, 0.38f, 1};
  /// Centre of the continue button above the panel's bottom edge, its height.
  static constexpr float continueButtonCentreY = 150;
  static constexpr float continueButtonHeight = 170;
  /// The play screen's skip offer: its centre from the top right corner,
  /// under the gem counter, and its size; a sunny yellow pill.
  static constexpr engine::Vector2 skipButtonCentre{-200, -215};
  static constexpr float skipButtonWidth = 330;
  static constexpr float skipButtonHeight = 96;
  static constexpr engine::Color skipButton{1.0f, 0.80f, 0.20f, 1};
  /// The steering hint's centre above the bottom edge, and how far its
  /// hand sweeps.
  static constexpr float steerHintY = 330;
  static constexpr float steerHintSweep = 320;
  /// Seconds of the show and hide animations.
  static constexpr float showSeconds = 0.25f;
  static constexpr float hideSeconds = 0.2f;
};

/// Names of the four screen objects, by `EGameState` value.
inline constexpr const char* kScreenNames[4] = {"Cover", "Play", "GameOver", "LevelCompleted"};

/// The countdown screen's object; its "Panel/ContinueButton" and
/// "NoThanksButton" take the player's answer.
inline constexpr const char* kContinueScreenName = "Continue";

/// The show/hide animation every screen plays: "Show" (the entry state)
/// fades the screen in and lifts its "Panel" to full size, then rests in
/// "Shown"; the trigger "deactive" plays "Hide", which ends in "Hidden",
/// where the hide's end is reported.
/// `panelPath` names the child that grows in (the skip offer grows its button).
std::shared_ptr<engine::AnimatorController> ScreenAnimatorController(
    const char* panelPath = "Panel");

/// Adds the race scene's interface to the scene being built: a canvas with
/// the cover ("Level 07", tap to play), the play screen (the level in a
/// pill, the gems, the standings), the game-over screen (tap to retry) and
/// the level-completed screen ("Level 07 Completed!", the final rank, the
/// coins and crowns earned, tap to go on), switched by the phase of the play
/// through an activator; over them the continue countdown screen, shown
/// while the continue manager's countdown runs. Answers the screens' canvas
/// ("Screens").
engine::GameObject* AddScreensToRaceScene();

}  // namespace scenes
