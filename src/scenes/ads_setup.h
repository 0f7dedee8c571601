#pragma once

namespace scenes {

/// The game's ads layer: the ads manager, the call manager and the SDK's
/// caller with its selector, made once per run and kept across scene loads;
/// and the race's interstitial placements, which go with the scene.
void AddAdsToRaceScene();

}  // namespace scenes
