#pragma once

#include <vector>

#include "course/gems.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
class Transform;
}

namespace Stepdash {

class Gem;

/// Turns the gem layout into gem objects on its first frame. Taken gems stay
/// gone until the scene is reloaded.
class GemSpawner : public engine::Behaviour {
 public:
  engine::Ref<Gems> gems;
  /// Instantiated once per gem; its root carries a Gem.
  engine::Template gemPrefab;
  /// Parent of the gems, at the world origin with no rotation or scale.
  engine::Ref<engine::Transform> gemsRoot;
  /// Spawned gems, index = gem index.
  std::vector<engine::Ref<Gem>> spawnedGemList;

  /// Creates or re-places one gem per description; surplus gems are
  /// destroyed from the end at once.
  void UpdateGems();
  /// Destroys every gem at once and empties the list.
  void ClearGems();
  /// Instantiates the template under the root; null (with a warning) when it
  /// makes no Gem.
  Gem* CreateGem();
  /// Names and places one gem (named after the pad spawner's setup).
  void SetupBoostPad(Gem& gem, const Gems::GemDescription& description, int gemIndex);

  void Start() override;
};

}  // namespace Stepdash
