#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
}

namespace Stepdash {

class Player;

/// Shows its racer's picture in an image, at once and at every change; the
/// image hides while the racer has none.
class ProfilePicture_Image : public engine::Behaviour {
 public:
  engine::Ref<Player> player;
  /// The racer's name tag is drawn on the interface, so its picture is an
  /// interface image.
  engine::Ref<engine::ui::Image> image;

  void Apply();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription change_;
};

}  // namespace Stepdash
