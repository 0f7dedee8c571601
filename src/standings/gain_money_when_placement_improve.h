#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

class Player;

/// Pays its racer a coin for every rank gained, as the standings settle on
/// it: (previous - new) when the settled rank gets better, nothing when it
/// gets worse or stays.
class GainMoneyWhenPlacementImprove : public GameFramework::GameBehaviour {
 public:
  engine::Ref<Player> player;
  std::string moneyName = "Coin";

  /// Pays for a settled rank; the standings raise it through `Placement`.
  void OnSecurePlacementChange(int newSecurePlacement, int previousSecurePlacement);

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;

 private:
  engine::Subscription settled_;
};

}  // namespace Stepdash
