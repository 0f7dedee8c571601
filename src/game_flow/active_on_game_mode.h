#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace UniGameMode {

/// Switches a scene object by game mode: with `active` set it is on in the
/// listed modes and off in the others; with `active` clear the reverse.
/// Applied when created and at every change of mode.
class ActiveOnGameMode : public engine::Behaviour {
 public:
  /// Its own object when none is set.
  engine::Ref<engine::GameObject> controlledObject;
  std::vector<std::string> gameModes;
  bool active = true;

  /// Whether the controlled object should be on in `mode`.
  bool IsOnIn(const std::string& mode) const;
  void Apply();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription gameModeChange_;
};

/// Restarts the play at every change of mode. Changes before the scene's
/// first load has ended are the mode coming back from its skin while the
/// scene starts, and are not followed: a restart then would load the scene
/// again, and again, for ever.
class RestartOnGameModeChange : public engine::Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameModeChange();

  engine::Subscription gameModeChange_;
};

}  // namespace UniGameMode
