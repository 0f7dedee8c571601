#pragma once

#include <vector>

#include "course/boost_pads.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
class Transform;
}

namespace Stepdash {

class BoostPad;

/// Turns the pad layout into pad objects on its first frame; the pads live
/// for the scene.
class BoostPadSpawner : public engine::Behaviour {
 public:
  engine::Ref<BoostPads> boostPads;
  /// Instantiated once per pad; its root carries a BoostPad.
  engine::Template boostPadPrefab;
  /// Parent of the pads, at the world origin with no rotation or scale.
  engine::Ref<engine::Transform> boostPadsRoot;
  /// Spawned pads, index = pad index.
  std::vector<engine::Ref<BoostPad>> spawnedBoostPadList;

  /// Creates or re-places one pad per description; surplus pads are
  /// destroyed from the end at once.
  void UpdateBoostPads();
  /// Destroys every pad at once and empties the list.
  void ClearBoostPads();
  /// Instantiates the template under the root; null (with a warning) when it
  /// makes no BoostPad.
  BoostPad* CreateBoostPad();
  /// Names and places one pad.
  void SetupBoostPad(BoostPad& boostPad, const BoostPads::BoostPadDescription& description,
                     int boostPadIndex);

  void Start() override;
};

}  // namespace Stepdash
