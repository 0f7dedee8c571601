/*
 * Mirrors a racer's picture into an interface image, applying it once in Awake and again at each
 * change event until OnDestroy.
 */
#include "standings/profile_picture_image.h"

#include "engine/ui/image.h"
#include "standings/player.h"
#include "standings/profile_picture.h"

namespace Stepdash {

void ProfilePicture_Image::Awake() {
  Player* owner = player.Get();
  if (ProfilePicture* picture = owner ? owner->profilePicture.Get() : nullptr) {
    change_ = engine::Subscription(picture->onPictureSpriteChange, [this] { Apply(); });
  }
  // Runs even when there was nothing to subscribe to, so an image without a picture starts hidden.
  Apply();
}

void ProfilePicture_Image::OnDestroy() { change_.Reset(); }

void ProfilePicture_Image::Apply() {
  engine::ui::Image* target = image.Get();
  if (!target) return;
  const Player* owner = player.Get();
  const ProfilePicture* picture = owner ? owner->profilePicture.Get() : nullptr;
  target->sprite = picture ? picture->PictureSprite() : nullptr;
  target->SetEnabled(target->sprite != nullptr);
}

}  // namespace Stepdash
