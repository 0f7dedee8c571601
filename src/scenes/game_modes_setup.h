#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

/// The race's game modes, score and debug switch: the `GameModeManager`
/// (its mode set again by the mode's skin, a change restarting the play),
/// the per-mode `ScoreManager_GameMode` and the `DebugManager`.
void AddGameModesToRaceScene();

/// Switches the two racer spawners by mode: the versus mode in "Classic",
/// the solo mode in "Solo". Both wait switched off until then.
void SwitchRacerModesByGameMode(engine::GameObject& versus, engine::GameObject& solo);

/// The string item of each mode's skin, which sets the mode again.
inline constexpr const char* kGameModeSkinItem = "GameMode";
/// The mode skins' bool item that lets a play set a new best score.
inline constexpr const char* kSaveBestScoreSkinItem = "SaveBestScore";

}  // namespace scenes
