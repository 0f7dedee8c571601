#pragma once

#include "engine/core/scene.h"

namespace Stepdash {
class Stairs;
}

namespace scenes {

/// The flat glowing plate of a boost pad (its trigger volume and its
/// "TriggerBoost" flash included).
engine::Template BoostPadTemplate();
/// A small spinning gem with its pick-up volume.
engine::Template GemTemplate();
/// The push volume a figure carries on its root body.
engine::Template PushVolumeTemplate();
/// The bursts of a boost (the first pad of a chain, the later ones) and of
/// a push impact.
engine::Template BoostBurstTemplate(bool secondary);
engine::Template PushBurstTemplate();

/// Adds what the race needs of pads, gems and money to the scene being
/// built, after the course: the haptics entry, the wallets (start list
/// "Gem", "Coin", "Crown"), the boost tuning, the pad and gem layouts on
/// `stairs` with their spawners, and the boost trail of the player's
/// character. The racers' boost and push come with their templates.
void AddPickupsToRaceScene(Stepdash::Stairs* stairs);

}  // namespace scenes
