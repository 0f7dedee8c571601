#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace engine::ui {
struct Sprite;
}

namespace Stepdash {

class Player;

/// A racer's picture, drawn from the pool on the frame after each load.
class ProfilePicture : public GameFramework::GameBehaviour {
 public:
  engine::Event<> onPictureSpriteChange;
  engine::Ref<Player> player;
  bool firstUpdateAfterLoadGame = false;
  std::shared_ptr<engine::ui::Sprite> pictureSprite;

  const std::shared_ptr<engine::ui::Sprite>& PictureSprite() const { return pictureSprite; }

  void Update() override;

 protected:
  void OnLoadGame() override;
};

}  // namespace Stepdash
