#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace engine::ui {
class Text;
}

namespace Stepdash {

class Player;

/// A racer's name: the player's stored name on the main player, a drawn
/// opponent name on the others. Refreshed on the frame after each load and
/// whenever the player's name changes (the opponents then draw anew).
class Username : public GameFramework::GameBehaviour {
 public:
  engine::Ref<Player> player;
  /// Shown above the racer.
  engine::Ref<engine::ui::Text> textComponent;
  bool firstUpdateAfterLoadGame = false;
  std::string value;

  const std::string& Value() const { return value; }
  bool IsMainPlayer() const;
  /// Takes the name for this racer now and shows it.
  void Refresh();

  void Update() override;

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override;

 private:
  engine::Subscription nameChange_;
};

}  // namespace Stepdash
