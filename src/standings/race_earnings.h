#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace engine::ui {
class Text;
}

namespace Stepdash {

/// What this race paid into two wallets (the overtaking coins and the
/// winner's crown), counted from each load and written into two labels as
/// "+N" at every gain, for the level-completed screen. Sits on an object
/// that is on for the whole race, since the screen is off while it counts.
class RaceEarnings : public GameFramework::GameBehaviour {
 public:
  std::string coinMoneyName = "Coin";
  std::string crownMoneyName = "Crown";
  engine::Ref<engine::ui::Text> coinsText;
  engine::Ref<engine::ui::Text> crownsText;
  int coinsEarned = 0;
  int crownsEarned = 0;

  /// Writes both labels now.
  void UpdateTexts();

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override;

 private:
  engine::Subscription moneyAdd_;
};

}  // namespace Stepdash
