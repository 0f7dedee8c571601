/*
 * Keeps the live scene's objects, wakes their components, runs the frame passes over them and
 * frees them once destroyed. Deliver gives a component Awake and OnEnable, it waits in
 * pendingStart_ for Start, and from then on RunPass calls it while it is enabled. Destroying marks
 * and runs callbacks; FreeNow releases the memory, and does nothing while walking_ is above zero,
 * since walks hold raw pointers. An open build holds back waking until the outermost EndBuild. The
 * scene manager swaps scenes by unloading the old objects and running a registered builder inside
 * such a build.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/assert.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Lower execution order first, then the older component. Order 0 index 7, order -5 index 9 and
// order 0 index 3 sort to indexes 9, 3, 7.
bool RunsBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->creationIndex() < b->creationIndex();
}

void InsertSorted(std::vector<Component*>& list, Component* component) {
  list.insert(std::upper_bound(list.begin(), list.end(), component, RunsBefore), component);
}

// Creation indexes are unique, so the order is total and a plain sort gives
// what a stable one would, without the stable sort's scratch buffer (an
// allocation on every activation).
// A lambda, not the function's pointer, so the comparison is inlined: a
// level's load sorts tens of thousands of components.
void SortComponents(std::vector<Component*>& list) {
  std::sort(list.begin(), list.end(),
            [](const Component* a, const Component* b) { return RunsBefore(a, b); });
}

// While anything walks raw component pointers, frees wait for the end of the walk.
class PassGuard {
 public:
  explicit PassGuard(bool& inPass) : inPass_(inPass) { inPass_ = true; }
  ~PassGuard() { inPass_ = false; }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& inPass_;
};

// Counts walks instead of flagging one, because they nest: a callback in a frame pass may
// instantiate, and EndBuild then walks its own batch.
class WalkGuard {
 public:
  explicit WalkGuard(int& depth) : depth_(depth) { ++depth_; }
  ~WalkGuard() { --depth_; }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

Scene& Scene::Active() {
  static Scene scene;
  return scene;
}

void Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
  const int order = system->order();
  // Systems of equal order keep the order they were added in: adding order 0 to 0, 10 puts it
  // between the two.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const SystemEntry& e) { return o < e.system->order(); });
  systems_.insert(at, SystemEntry{type, std::move(system)});
}

GameObject* Scene::AddObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
  GameObject* object = owned.get();
  objects_.push_back(std::move(owned));
  auto transform = std::make_unique<Transform>();
  object->transform_ = transform.get();
  object->Attach(std::move(transform), 0, 0);
  if (parent) object->transform_->SetParent(parent, false);
  return object;
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
  for (const auto& o : objects_) {
    if (!o->isDestroyed() && !o->transform()->parent()) out.push_back(o.get());
  }
}

// passes_ is a bit mask, so one component may sit in several lists. It stays there while disabled
// and RunPass skips it; FreeNow takes it out once destroyed.
void Scene::Register(Component* component) {
  if (component->passes_ & kPassFixedUpdate) InsertSorted(fixedUpdateList_, component);
  if (component->passes_ & kPassUpdate) InsertSorted(updateList_, component);
  if (component->passes_ & kPassLateUpdate) InsertSorted(lateUpdateList_, component);
}

// Brings a component's callbacks in line with its current state. The first delivery to an enabled
// component on an active object runs Awake, then OnEnable, and queues Start; a second one finds
// awoken_ and enabledNow_ set and does nothing. Each flag changes before its callback, so a nested
// delivery doesn't repeat it.
void Scene::Deliver(Component* c) {
  if (c->destroyed_) return;
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  GameObject* object = c->gameObject_;
  if (!object->activeInHierarchy()) {
    // Awake waits for the first delivery with the object switched on, and only a component that
    // had OnEnable gets OnDisable.
    if (c->enabledNow_) {
      c->enabledNow_ = false;
      c->OnDisable();
    }
    return;
  }
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have switched the object off or destroyed it.
    if (c->destroyed_ || !object->activeInHierarchy()) return;
  }
  const bool wanted = c->IsEnabledSelf();
  if (wanted && !c->enabledNow_) {
    c->enabledNow_ = true;
    c->OnEnable();
    if (!c->started_) QueueStart(c);
  } else if (!wanted && c->enabledNow_) {
    c->enabledNow_ = false;
    c->OnDisable();
  }
}

void Scene::DeliverSorted(std::vector<Component*>& components) {
  SortComponents(components);
  WalkGuard guard(walking_);
  for (Component* c : components) Deliver(c);
}

void Scene::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Component*> batch;
  // Taken out first, so a build opened from an Awake collects into an empty list and not the one
  // being walked.
  batch.swap(pendingAwake_);
  DeliverSorted(batch);
  if (walking_ == 0) FreeNow();
}

void Scene::QueueStart(Component* component) {
  if (component->startQueued_) return;
  component->startQueued_ = true;
  pendingStart_.push_back(component);
}

void Scene::RunStarts() {
  WalkGuard guard(walking_);
  // A Start may enable further components, which queue in pendingStart_; the loop repeats until
  // none are left, so they start before the pass too.
  while (!pendingStart_.empty()) {
    startScratch_.clear();
    startScratch_.swap(pendingStart_);
    SortComponents(startScratch_);
    for (Component* c : startScratch_) {
      // Lowered even when Start is skipped, so a component that was disabled meanwhile can queue
      // again when it is next enabled.
      c->startQueued_ = false;
      if (c->destroyed_ || !c->enabledNow_ || c->started_) continue;
      c->started_ = true;
      c->Start();
    }
  }
  startScratch_.clear();
}

void Scene::RunPass(std::vector<Component*>& list, uint8_t pass) {
  // The walk below reuses one scratch list: a pass run from inside another
  // would pull it out from under the outer walk.
  STEPDASH_ASSERT(!inPass_, "a frame pass was started from inside another pass");
  RunStarts();
  WalkGuard guard(walking_);
  PassGuard passGuard(inPass_);
  // Walks a copy, because a callback may register components and shift the list. Newcomers join
  // from the next pass.
  walkScratch_ = list;
  for (Component* c : walkScratch_) {
    // A component first enabled during this walk has had no Start yet, so it waits for the
    // RunStarts of a later pass.
    if (c->destroyed_ || !c->enabledNow_ || !c->started_) continue;
    switch (pass) {
      case kPassFixedUpdate:
        c->FixedUpdate();
        break;
      case kPassUpdate:
        c->Update();
        break;
      case kPassLateUpdate:
        c->LateUpdate();
        break;
      default:
        break;
    }
  }
}

void Scene::RunFixedUpdate() { RunPass(fixedUpdateList_, kPassFixedUpdate); }
void Scene::RunUpdate() { RunPass(updateList_, kPassUpdate); }
void Scene::RunLateUpdate() { RunPass(lateUpdateList_, kPassLateUpdate); }

void Scene::RunSystemsFixedStep(float fixedDeltaTime) {
  WalkGuard guard(walking_);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->FixedStep(fixedDeltaTime);
}

void Scene::RunSystemsAfterFixedSteps() {
  WalkGuard guard(walking_);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->AfterFixedSteps();
}

void Scene::RunSystemsAnimate(float deltaTime, float unscaledDeltaTime) {
  WalkGuard guard(walking_);
  // Each system routes right after its own Animate, so a system of a later
  // order sees what the pointer handlers did this frame.
  for (size_t i = 0; i < systems_.size(); ++i) {
    systems_[i].system->Animate(deltaTime, unscaledDeltaTime);
    systems_[i].system->RoutePointers();
  }
}

void Scene::RunSystemsPreRender() {
  WalkGuard guard(walking_);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->PreRender();
}

void Scene::SendApplicationPause(bool paused) {
  std::vector<Component*> all;
  // Collected before any call, since a handler may add objects or components while these vectors
  // are being read.
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->enabledNow_) all.push_back(c.get());
    }
  }
  SortComponents(all);
  WalkGuard guard(walking_);
  for (Component* c : all) {
    if (!c->destroyed_) c->OnApplicationPause(paused);
  }
}

void Scene::SendApplicationQuit() {
  std::vector<Component*> all;
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->enabledNow_) all.push_back(c.get());
    }
  }
  SortComponents(all);
  WalkGuard guard(walking_);
  for (Component* c : all) {
    if (!c->destroyed_) c->OnApplicationQuit();
  }
}

void Scene::Schedule(Behaviour* owner, const std::string& name, double due, double repeat,
                     std::function<void()> call) {
  delayed_.push_back(DelayedCall{Ref<Behaviour>(owner), name, due, repeat, ++delayedSequence_,
                                 std::make_shared<std::function<void()>>(std::move(call)), false});
}

// A null `name` matches all calls of the owner. Entries are only flagged here; RunDelayedCalls
// erases them.
void Scene::CancelScheduled(const Behaviour* owner, const std::string* name) {
  auto matches = [&](const DelayedCall& d) {
    return d.owner.Get() == owner && (!name || d.name == *name);
  };
  for (auto& d : delayed_) {
    if (matches(d)) d.cancelled = true;
  }
  // The calls being run are copies with their own flag, so a call can stop one that follows it in
  // the same run.
  for (auto& d : dueScratch_) {
    if (matches(d)) d.cancelled = true;
  }
}

bool Scene::IsScheduled(const Behaviour* owner, const std::string* name) const {
  for (const auto& d : delayed_) {
    if (!d.cancelled && d.owner.Get() == owner && (!name || d.name == *name)) return true;
  }
  return false;
}

void Scene::RunDelayedCalls() {
  // Delays are floats and frame times add up in steps; a call due within a
  // microsecond of now is due now, or a 0.1 s delay could slip a whole frame.
  const double now = Time::time() + 1e-6;
  dueScratch_.clear();
  for (auto& d : delayed_) {
    if (!d.cancelled && d.due <= now) dueScratch_.push_back(d);
  }
  if (dueScratch_.empty()) {
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
    return;
  }
  // Repeating calls are rescheduled before any call runs, so a call may cancel its own repeat.
  for (auto& d : delayed_) {
    if (d.cancelled || d.due > now) continue;
    // A repeat steps past now and runs once however many times it missed: due 1.0, repeat 0.5, now
    // 2.1 goes 1.5, 2.0, 2.5.
    if (d.repeat > 0) {
      while (d.due <= now) d.due += d.repeat;
    } else {
      // Only removes it from delayed_; the copy in dueScratch_ was made earlier and still runs.
      d.cancelled = true;
    }
  }
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled || !d.owner; });
  std::stable_sort(dueScratch_.begin(), dueScratch_.end(),
                   [](const DelayedCall& a, const DelayedCall& b) {
                     return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
                   });
  WalkGuard guard(walking_);
  // The size is read again each round, because a call may clear the scene and empty this list.
  // Calls scheduled meanwhile go to delayed_ and wait for the next run.
  for (size_t i = 0; i < dueScratch_.size(); ++i) {
    if (dueScratch_[i].cancelled || !dueScratch_[i].owner) continue;
    // Holds the function alive while it runs, even if the call itself causes its entry to be
    // erased.
    auto call = dueScratch_[i].call;
    (*call)();
  }
  dueScratch_.clear();
}

void Scene::MarkDestroyed(Component* c) {
  if (c->destroyed_) return;
  // Flagged before the callbacks, so a Destroy from inside them returns at once. OnDestroy goes
  // only to components that had Awake.
  c->destroyed_ = true;
  ++GameObject::componentsStamp_;
  anyDestroyed_ = true;
  if (c->enabledNow_) {
    c->enabledNow_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  c->Invalidate();
}

void Scene::MarkDestroyed(GameObject* object) {
  if (object->destroyed_) return;
  object->destroyed_ = true;
  anyDestroyed_ = true;
  Transform* t = object->transform();
  // Children go first, so their callbacks run before this object's own. Marking itself leaves them
  // attached, which keeps the index valid; FreeNow does the detaching.
  for (int i = 0; i < t->childCount(); ++i) MarkDestroyed(t->GetChild(i)->gameObject());
  WalkGuard guard(walking_);
  // Components added from an OnDestroy land at the back and are destroyed too.
  for (size_t i = 0; i < object->components_.size(); ++i)
    MarkDestroyed(object->components_[i].get());
  object->Invalidate();
}

void Scene::FreeNow() {
  // anyDestroyed_ stays set when a walk is open, so a later call still frees.
  if (!anyDestroyed_ || walking_ > 0) return;
  anyDestroyed_ = false;
  auto dead = [](const Component* c) { return c->destroyed_; };
  // These lists hold raw pointers, so the dead are taken out before their owners release them.
  std::erase_if(fixedUpdateList_, dead);
  std::erase_if(updateList_, dead);
  std::erase_if(lateUpdateList_, dead);
  std::erase_if(pendingStart_, dead);
  std::erase_if(pendingAwake_, dead);
  for (auto& o : objects_) {
    if (o->destroyed_) {
      Transform* parent = o->transform()->parent();
      if (parent && !parent->gameObject()->destroyed_) parent->RemoveChild(o->transform());
      continue;
    }
    // A component destroyed on its own; never the transform.
    std::erase_if(o->components_,
                  [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Scene::EndOfFrame() { FreeNow(); }

void Scene::UnloadForLoad() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnSceneUnload();
  std::vector<GameObject*> roots;
  GetRootObjects(roots);
  for (GameObject* root : roots) {
    if (!root->keptAcrossLoads()) MarkDestroyed(root);
  }
  std::erase_if(delayed_, [](const DelayedCall& d) { return !d.owner; });
  FreeNow();
}

void Scene::Clear() {
  std::vector<GameObject*> roots;
  GetRootObjects(roots);
  for (GameObject* root : roots) MarkDestroyed(root);
  // FreeNow refuses while walks are open, so the count is zeroed around it. It is put back so that
  // guards still on the stack count down to 0, not below.
  const int walking = walking_;
  walking_ = 0;
  FreeNow();
  walking_ = walking;
  // After the objects, so their OnDisable and OnDestroy can still reach the systems.
  systems_.clear();
  delayed_.clear();
  dueScratch_.clear();
  pendingAwake_.clear();
  pendingStart_.clear();
  buildDepth_ = 0;
  name_.clear();
}

Template ComposeTemplate(std::string name, std::vector<Template> parts) {
  return Template{std::move(name), [parts = std::move(parts)](GameObject& root) {
                    for (const Template& part : parts) {
                      if (part.build) part.build(root);
                    }
                  }};
}

GameObject* Instantiate(const Template& source, Transform* parent, const Vector3& position,
                        const Quaternion& rotation) {
  Scene& scene = Scene::Active();
  // Holds back Awake until the pose and the builder's values are in place. Inside an outer build,
  // the instance wakes with that one.
  scene.BeginBuild();
  GameObject* root = GameObject::Create(source.name.empty() ? "Instance" : source.name, parent);
  root->transform()->SetPositionAndRotation(position, rotation);
  if (source.build) {
    source.build(*root);
  } else {
    Log::Warning("Scene : Instantiate : template '" + source.name + "' has no builder");
  }
  scene.EndBuild();
  return root;
}

void Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  Scene& scene = Scene::Active();
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    scene.MarkDestroyed(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Warning(
          "Scene : Destroy : a transform goes only with its object; destroy the object instead");
      return;
    }
    scene.MarkDestroyed(c);
  }
}

void DestroyImmediate(Object* object) {
  Destroy(object);
  Scene::Active().FreeNow();
}

// ---- scene manager ----

namespace {

struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
  std::optional<std::string> pending;
};

SceneRegistry& Registry() {
  static SceneRegistry registry;
  return registry;
}

}  // namespace

Event<const std::string&>& SceneManager::sceneLoaded() {
  static StaticEvent<const std::string&> event;
  return event;
}

void SceneManager::Register(const std::string& name, Builder builder) {
  Registry().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return Registry().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("SceneManager : LoadScene : no scene named '" + name + "'");
    return;
  }
  Registry().pending = name;
}

void SceneManager::LoadSceneImmediate(const std::string& name) {
  auto it = Registry().builders.find(name);
  if (it == Registry().builders.end()) {
    Log::Error("SceneManager : LoadScene : no scene named '" + name + "'");
    return;
  }
  Scene& scene = Scene::Active();
  if (scene.walking_ > 0 || scene.isBuilding()) {
    Log::Warning("SceneManager : LoadScene : '" + name +
                 "' requested inside a frame; it loads at the end of it");
    Registry().pending = name;
    return;
  }
  // Cleared before the builder runs, so a load asked for by the builder or an Awake is kept for
  // the next ApplyPendingLoad.
  Registry().pending.reset();
  // Copied, because the builder may register its own name again or unregister all, which would
  // destroy the function while it runs.
  Builder builder = it->second;
  scene.UnloadForLoad();
  // Changed after the unload, so callbacks of the old objects still read the old name.
  scene.name_ = name;
  scene.BeginBuild();
  builder();
  scene.EndBuild();
  // Components on active objects have had Awake by now, but Start waits for the next RunStarts.
  sceneLoaded().Raise(name);
}

bool SceneManager::IsLoadPending() { return Registry().pending.has_value(); }

void SceneManager::ApplyPendingLoad() {
  if (!Registry().pending) return;
  // Copied, because LoadSceneImmediate takes a reference and resets the pending name while still
  // using it.
  std::string name = *Registry().pending;
  LoadSceneImmediate(name);
}

void SceneManager::UnregisterAll() {
  Registry().builders.clear();
  Registry().pending.reset();
}

}  // namespace engine
