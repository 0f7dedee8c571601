#pragma once

namespace GameFramework {

/// What `Game` tells every registered behaviour, in this order of the phases
/// of a play. `GameBehaviour` is the implementation the game uses; derive
/// from it rather than from this interface.
class IGameBehaviour {
 public:
  virtual ~IGameBehaviour() = default;
  virtual void NotifyLoadGame() = 0;
  virtual void NotifyLoadGameEnd(bool reloadSceneAfter) = 0;
  virtual void NotifyGameStart() = 0;
  virtual void NotifyGameOver() = 0;
  virtual void NotifyLevelCompleted() = 0;
};

}  // namespace GameFramework
