#pragma once

namespace scenes {

/// The race's sound: the volume layers, the audio source controllers
/// ("Effects" plays the one-shots, "Footsteps", "Music", "Interface"), the
/// manager with the game's synthesised sounds by name, the phase sounds and
/// the pause of the clock while the application is in the background.
void AddAudioToRaceScene();

}  // namespace scenes
