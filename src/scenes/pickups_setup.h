#pragma once

#include "engine/core/scene.h"

namespace engine {
class GameObject;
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

/// Gives a racer being built its boost and push, and its figure the push
/// volume (for the racer template's builder, after its own parts). A racer
/// that `pushesEveryone` clears the flag that stops pushes between two
/// racers which both keep it.
void AddBoostAndPushToRacer(engine::GameObject& racerRoot, bool pushesEveryone);

/// Adds what the race needs of pads, gems and money to the scene being
/// built, after the course and the racers: the haptics entry, the wallets
/// (start list "Gem", "Coin", "Crown"), the boost tuning, the pad and gem
/// layouts with their spawners, the boost trail of the player's character,
/// and boost and push on both racer templates (the player's pushing
/// everyone).
void AddPickupsToRaceScene();

}  // namespace scenes
