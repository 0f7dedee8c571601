#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

/// Gives a racer its rank and the label that shows it above its figure; an
/// opponent also gets its computer steering and its random colour. Run by
/// the racer templates after their own parts are built.
void AddPlacementToRacer(engine::GameObject& root);
void AddOpponentPartsToRacer(engine::GameObject& root);

/// Adds what the opponents need to the race scene being built: the
/// ranking, the opponents' tuning, the rubber banding and the difficulty by
/// win rate; and extends both racer templates of the scene's player manager
/// (warning when there is none).
void AddOpponentsToRaceScene();

}  // namespace scenes
