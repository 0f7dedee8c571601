#pragma once

#include "engine/core/singleton.h"
#include "game_flow/game_behaviour.h"

namespace GameFramework {

/// The singleton form of a game behaviour, for managers:
/// `class MyManager : public GameBehaviourSingletonTemplate<MyManager>`.
///
/// `OnAwake` takes the slot; a second copy logs "A singleton can only be
/// instantiated once!" and destroys its own object. `OnAwakeEnd` frees the
/// slot if this copy holds it. A manager that extends the two hooks calls
/// the base first and subscribes only when `IsSingletonHolder()`.
template <class T>
class GameBehaviourSingletonTemplate : public GameBehaviour {
 public:
  /// The live manager, or null.
  static T* Instance() { return engine::Singleton<T>::instance(); }

 protected:
  void OnAwake() override { holder_ = engine::Singleton<T>::Claim(static_cast<T*>(this)); }
  void OnAwakeEnd() override {
    if (holder_) engine::Singleton<T>::Release(static_cast<T*>(this));
    holder_ = false;
  }
  /// This copy took the slot in `OnAwake`.
  bool IsSingletonHolder() const { return holder_; }

 private:
  bool holder_ = false;
};

}  // namespace GameFramework
