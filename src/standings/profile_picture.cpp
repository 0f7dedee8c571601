/*
 * Gives a racer a picture once per load: OnLoadGame sets a flag, and the next Update draws, then
 * raises the event even for null.
 */
#include "standings/profile_picture.h"

#include "standings/profile_picture_manager.h"

namespace Stepdash {

void ProfilePicture::OnLoadGame() { firstUpdateAfterLoadGame = true; }

void ProfilePicture::Update() {
  if (!firstUpdateAfterLoadGame) return;
  firstUpdateAfterLoadGame = false;
  ProfilePictureManager* pool = ProfilePictureManager::Instance();
  pictureSprite = pool ? pool->RandomBotPicture() : nullptr;
  onPictureSpriteChange.Raise();
}

}  // namespace Stepdash
