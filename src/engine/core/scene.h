#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Behaviour;

/// A service that lives as long as the scene and takes part in the frame:
/// the physics world, the animation players, the renderer's lists.
/// Systems run in ascending `order` within each hook.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual int order() const { return 0; }
  /// After the FixedUpdate pass of each fixed step (physics steps here).
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  /// Once a frame after its fixed steps, before Update: what is drawn
  /// between steps (interpolated poses) is known here, so cameras and labels
  /// that follow it in Update and LateUpdate see this frame's pose.
  virtual void AfterFixedSteps() {}
  /// After Update and the delayed calls, before LateUpdate (animation players).
  virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  /// In the same pass, right after this system's Animate: hands this frame's
  /// touches and mouse to the listeners (the interface's pointer events).
  virtual void RoutePointers() {}
  /// After LateUpdate, before the frame is drawn.
  virtual void PreRender() {}
  /// When the scene's objects are about to be thrown away for a load.
  virtual void OnSceneUnload() {}
};

/// A template (prefab): a builder that fills a fresh root object with its
/// components and children and sets their designer values.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

/// A template assembled from parts: its builder runs each part's builder on
/// the same root, in the order given, so a part may wire itself to what the
/// earlier ones added. A part without a builder is skipped. The order is the
/// order the components are created and woken in, so keep it fixed.
Template ComposeTemplate(std::string name, std::vector<Template> parts);

/// The live scene: owns every object, runs the passes in execution order and
/// frees what was destroyed at the end of the frame.
class Scene {
 public:
  static Scene& Active();

  const std::string& name() const { return name_; }

  /// The scene's instance of a system, created on first use.
  template <class T>
  T& System() {
    for (auto& s : systems_) {
      if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
    }
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : systems_) {
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    }
    return nullptr;
  }

  /// Root objects that are alive, in creation order.
  void GetRootObjects(std::vector<GameObject*>& out) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Frame passes, called by the main loop (and by tests that step by hand).
  void RunStarts();
  void RunFixedUpdate();
  void RunSystemsFixedStep(float fixedDeltaTime);
  void RunUpdate();
  void RunDelayedCalls();
  void RunSystemsAfterFixedSteps();
  void RunSystemsAnimate(float deltaTime, float unscaledDeltaTime);
  void RunLateUpdate();
  void RunSystemsPreRender();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  /// Frees what was destroyed during the frame.
  void EndOfFrame();

  /// While a build is open, new components wait; closing the outermost build
  /// awakes them all in execution order, then creation order.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool isBuilding() const { return buildDepth_ > 0; }

  /// Destroys every object, the survivors too, and the systems (tests, shutdown).
  void Clear();

  // Delayed calls (see Behaviour::Invoke).
  void Schedule(Behaviour* owner, const std::string& name, double due, double repeat,
                std::function<void()> call);
  void CancelScheduled(const Behaviour* owner, const std::string* name);
  bool IsScheduled(const Behaviour* owner, const std::string* name) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend void Destroy(Object* object);
  friend void DestroyImmediate(Object* object);

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };
  struct DelayedCall {
    Ref<Behaviour> owner;
    std::string name;
    double due = 0;
    double repeat = 0;
    uint64_t sequence = 0;
    std::shared_ptr<std::function<void()>> call;
    bool cancelled = false;
  };

  void AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system);
  GameObject* AddObject(std::string name, Transform* parent);
  void Register(Component* component);
  void Deliver(Component* component);
  void DeliverSorted(std::vector<Component*>& components);
  void QueueStart(Component* component);
  void MarkDestroyed(GameObject* object);
  void MarkDestroyed(Component* component);
  void FreeNow();
  void RunPass(std::vector<Component*>& list, uint8_t pass);
  void UnloadForLoad();

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<SystemEntry> systems_;
  std::vector<Component*> fixedUpdateList_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Component*> walkScratch_;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  std::vector<DelayedCall> delayed_;
  std::vector<DelayedCall> dueScratch_;
  uint64_t delayedSequence_ = 0;
  int buildDepth_ = 0;
  int walking_ = 0;
  bool inPass_ = false;
  bool anyDestroyed_ = false;
};

/// Creates the template under `parent` at a world pose and awakes it.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr,
                        const Vector3& position = Vector3::zero(),
                        const Quaternion& rotation = Quaternion::Identity());
/// The first component of type `T` on a live object of the active scene, in
/// creation order, or null. Switched-off objects count: a scene being built
/// is not awake yet, and a mode waiting switched off is still part of it.
/// It walks the whole scene: for setup, tools and tests, not for a frame.
template <class T>
T* FindObjectOfType() {
  for (const auto& object : Scene::Active().objects()) {
    if (object->isDestroyed()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

/// Every live object's first component of type `T`, in creation order,
/// appended to `out` (switched-off objects included, as above).
template <class T>
void FindObjectsOfType(std::vector<T*>& out) {
  for (const auto& object : Scene::Active().objects()) {
    if (object->isDestroyed()) continue;
    if (T* found = object->GetComponent<T>()) out.push_back(found);
  }
}

/// Marks an object or a component: handles read empty at once, OnDisable and
/// OnDestroy run now, memory is freed at the end of the frame.
void Destroy(Object* object);
/// Frees at once (after the walk in progress, if any).
void DestroyImmediate(Object* object);

/// Scenes registered by name with a builder. A load takes effect at the end
/// of the frame; several requests in one frame merge into the last one.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static void LoadScene(const std::string& name);
  /// Loads now; for start-up and tests, never from inside a frame pass.
  static void LoadSceneImmediate(const std::string& name);
  static const std::string& ActiveSceneName() { return Scene::Active().name(); }
  static bool IsLoadPending();
  /// Runs a pending load (the main loop calls it at the end of each frame).
  static void ApplyPendingLoad();
  static void UnregisterAll();
  /// Raised after a scene was built, with its name.
  static Event<const std::string&>& sceneLoaded();
};

}  // namespace engine
