#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/singleton_template.h"

namespace engine::ui {
class Text;
}
namespace Stepdash {
class Activator;
}

namespace GameFramework {

/// The switch of the game's debug overlay. Debug is on while a live,
/// enabled manager has both `debugEnabled` and `forceUseDebugInBuild` set;
/// a change of `debugEnabled` is announced on the next frame.
class DebugManager : public Template::SingletonTemplate<DebugManager> {
 public:
  static inline engine::StaticEvent<> onDebugChange;
  /// Command-line hook (`stepdash play --debug`): the race scene's manager
  /// starts with debug on only when it is set, so a normal run shows none.
  static inline bool debugRequested = false;

  bool debugEnabled = true;
  bool forceUseDebugInBuild = true;
  bool debugWasEnabled = false;

  static bool DebugEnabled();

  void Update() override;
};

/// Shows group 1 of its activator while debug is on, group 0 otherwise.
class DebugActivator : public engine::Behaviour {
 public:
  engine::Ref<Stepdash::Activator> activator;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply();

  engine::Subscription debugChange_;
};

/// Keeps its own object on only while debug is on.
class Debug_ActivateOnlyInDebug : public engine::Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription debugChange_;
};

/// Shows the play time of the current play, "0:75" for 75.4 s.
class Debug_PlayTime : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent;

  /// The seconds rounded to a whole number (halves away from zero), its
  /// digits with a colon before the last two and at least one digit before
  /// it: 75.4 gives "0:75", 123 gives "1:23", 5 gives "0:05". The colon is
  /// no minute mark: the overlay's format puts it there, as written.
  static std::string Format(float seconds);

  void Update() override;

 private:
  long long shown_ = -1;
};

}  // namespace GameFramework
