#pragma once

namespace scenes {

/// Adds the second chance and the pulses of the play's phases to the scene
/// being built, after the wallets and the haptics entry: the continue
/// manager with its offer at each game over, the coins given when a game
/// over is final, and a haptic pulse on the start, the game over, its
/// confirmation and the completion.
void AddSecondChanceToRaceScene();

}  // namespace scenes
