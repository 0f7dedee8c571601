#pragma once

namespace scenes {

/// Adds what the opponents need to the race scene being built (after the
/// racers): the ranking, the opponents' tuning, the rubber banding and the
/// difficulty by win rate. The racers' own parts come with their templates.
void AddOpponentsToRaceScene();

}  // namespace scenes
