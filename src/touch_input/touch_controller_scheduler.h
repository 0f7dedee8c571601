#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "game_flow/execution_order.h"

namespace RorOdoriz {

class TouchButtonController;

/// Updates every registered controller once per frame, higher touch layers
/// first, then higher sorting orders, so an exclusive taker hides a new
/// finger from the controllers after it. A singleton: a second copy warns
/// and destroys its own object. Without one, each controller updates itself.
class TouchControllerScheduler : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kTouchInput;

  std::vector<TouchButtonController*> touchControllersSortedByPriorities;
  bool isSortingDirty = false;
  /// The touch layers' revision the order was last sorted for.
  int sortedLayerRevision = -1;

  static TouchControllerScheduler* Instance();

  /// False when there is no scheduler or no controller.
  static bool TryToRegister(TouchButtonController* a_oController);
  static bool TryToUnregister(TouchButtonController* a_oController);
  /// The controller's layer or order changed.
  static void OnUpdateSorting(TouchButtonController* a_oController);

  /// One frame: sorts when needed, then updates the live controllers.
  void UpdateControllers();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool holder_ = false;
};

}  // namespace RorOdoriz
