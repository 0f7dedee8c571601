#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// The racers' physics layers (named on first use, on free slots).
int CharacterMoveColliderLayer();
int CharacterLimbLayer();

/// The figure template: the little running humanoid, its hips the root
/// body, in these colours.
engine::Template CharacterModelTemplate(const char* name, float r, float g, float b);

/// A racer: Player, Character and its parts, the figure instantiated as a
/// child; the ground rays look at `groundLayer`. The human and opponent
/// racers differ only in name and colours until their controllers exist.
engine::Template HumanRacerTemplate(int groundLayer);
engine::Template OpponentRacerTemplate(int groundLayer);

/// Adds what the race needs of the racers to the scene being built: the
/// movement tuning and the kill plane component on the object named
/// "KillYPlane" (each unless the scene has it already), the player manager
/// with both racer templates, and the two modes (versus active with its
/// level progression, solo inactive).
void AddRacersToRaceScene(int groundLayer);

}  // namespace scenes
