#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"

namespace GameFramework::Template {

/// The singleton form of a plain component:
/// `class MyManager : public Template::SingletonTemplate<MyManager>`.
/// When created it takes the slot; a second copy logs "A singleton can only
/// be instantiated once!" and destroys its own object. When destroyed it
/// frees the slot if it holds it. A subclass that extends Awake or OnDestroy
/// calls the base first and goes on only when `IsSingletonHolder()`.
template <class T>
class SingletonTemplate : public engine::Behaviour {
 public:
  /// The live instance, or null.
  static T* Instance() { return engine::Singleton<T>::instance(); }

  void Awake() override { holder_ = engine::Singleton<T>::Claim(static_cast<T*>(this)); }
  void OnDestroy() override {
    if (holder_) engine::Singleton<T>::Release(static_cast<T*>(this));
    holder_ = false;
  }

 protected:
  bool IsSingletonHolder() const { return holder_; }

 private:
  bool holder_ = false;
};

/// The same slot for components that also run while a scene is being edited.
/// There is no separate edit mode in our engine, so it is the plain form.
template <class T>
class SingletonTemplate_ExecuteInEditMode : public SingletonTemplate<T> {};

}  // namespace GameFramework::Template
