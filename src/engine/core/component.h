#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

/// Which per-frame and physics callbacks a component type overrides; only
/// those land in the scene's pass lists, so an idle collider costs nothing.
enum PassBits : uint8_t {
  kPassFixedUpdate = 1 << 0,
  kPassUpdate = 1 << 1,
  kPassLateUpdate = 1 << 2,
  // Events of the physics world: it calls only the components that answer
  // them, not every component of a touching object.
  kPassTriggerEvents = 1 << 3,
  kPassCollisionEvents = 1 << 4,
};

/// A part of a game object. The lifecycle callbacks are public virtuals;
/// overrides must stay public so AddComponent can see which ones a type uses.
///
/// Order of calls: Awake once, when the object is first active in the
/// hierarchy (also for a disabled behaviour); OnEnable at each activation;
/// Start once, before the first FixedUpdate or Update; OnDisable; OnDestroy
/// (only for components that were awoken).
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Physics callbacks, delivered after the physics step to every component
  // on the collider's object (and on the body's object for compound bodies).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  /// Behaviours can be switched off; plain components are always on.
  virtual bool IsEnabledSelf() const { return true; }
  /// The object is active in the hierarchy, the component is enabled and not destroyed.
  bool isActiveAndEnabled() const { return enabledNow_; }
  bool isAwake() const { return awoken_; }
  bool hasStarted() const { return started_; }
  bool isDestroyed() const { return destroyed_; }

  int executionOrder() const { return order_; }
  uint64_t creationIndex() const { return sequence_; }
  /// The kind bits its type declares (KindBitsOf), for walks that sort
  /// every component of a tree by kind without a cast per component.
  uint8_t kindBits() const { return kindBits_; }
  /// The callbacks its type overrides (PassBits).
  uint8_t passes() const { return passes_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  Component() = default;
  /// Re-evaluates whether OnEnable/OnDisable is due; Behaviour calls it when
  /// its enabled flag flips.
  void RefreshEnabledState();

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  int order_ = 0;
  uint64_t sequence_ = 0;
  uint8_t passes_ = 0;
  uint8_t kindBits_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNow_ = false;
  bool destroyed_ = false;
  bool startQueued_ = false;
};

/// Orders components in creation, Awake, OnEnable and every pass. A type sets
/// it with `static constexpr int kExecutionOrder = N;` (lower runs first).
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}

/// Bits a family of component types declares for itself with `static
/// constexpr uint8_t kComponentKindBits = ...;` (inherited by its derived
/// types), so a system that walks whole trees every frame (the interface's
/// layout) tells its kinds apart with a mask instead of a dynamic_cast.
/// Each system owns the meaning of its bits; 0 for every other type.
template <class T>
constexpr uint8_t KindBitsOf() {
  if constexpr (requires { T::kComponentKindBits; }) {
    return T::kComponentKindBits;
  } else {
    return 0;
  }
}

template <class T>
constexpr uint8_t PassesOf() {
  uint8_t passes = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    passes |= kPassFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) passes |= kPassUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    passes |= kPassLateUpdate;
  using TriggerEvent = void (Component::*)(Collider*);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerEvent> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), TriggerEvent> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), TriggerEvent>)
    passes |= kPassTriggerEvents;
  using CollisionEvent = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionEvent> ||
                !std::is_same_v<decltype(&T::OnCollisionStay), CollisionEvent> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), CollisionEvent>)
    passes |= kPassCollisionEvents;
  return passes;
}

}  // namespace engine
