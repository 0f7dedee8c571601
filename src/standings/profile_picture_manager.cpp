/*
 * Deals out pictures at random by drawing from a list of unused indices.
 */
#include "standings/profile_picture_manager.h"

#include "engine/core/log.h"

namespace Stepdash {

void ProfilePictureManager::Awake() {
  SingletonTemplate::Awake();
  // Only the singleton holder fills its pool.
  if (!IsSingletonHolder()) return;
  availableIndices.clear();
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i) availableIndices.push_back(i);
  if (pictures.empty())
    engine::Log::Warning("ProfilePictureManager : Awake : no pictures; racers show none");
}

std::shared_ptr<engine::ui::Sprite> ProfilePictureManager::RandomBotPicture() {
  if (availableIndices.empty()) return nullptr;
  const int k = random_.Range(0, static_cast<int>(availableIndices.size()));
  const int index = availableIndices[static_cast<size_t>(k)];
  // Removing the drawn index prevents repeats: from {0, 1, 2} with k = 1, index 1 goes out and {0,
  // 2} stay.
  availableIndices.erase(availableIndices.begin() + k);
  if (index < 0 || index >= static_cast<int>(pictures.size())) return nullptr;
  return pictures[static_cast<size_t>(index)];
}

}  // namespace Stepdash
