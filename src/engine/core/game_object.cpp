/*
 * Creates and finds objects in the active scene, takes ownership of their components and carries
 * active-flag changes down the hierarchy. Attaching and activating both end by handing the
 * affected components to the scene for delivery. Each object caches its effective state, its own
 * flag combined with its parent's, so lookups need not climb the tree.
 */
#include "engine/core/game_object.h"

#include <deque>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
uint64_t nextComponentSequence = 0;
}

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Scene::Active().AddObject(std::move(name), parent);
}

GameObject* GameObject::Find(const std::string& name) {
  for (const auto& object : Scene::Active().objects()) {
    if (!object->destroyed_ && object->activeInHierarchy_ && object->name_ == name)
      return object.get();
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, int order, uint8_t passes,
                        uint8_t kindBits) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->order_ = order;
  c->passes_ = passes;
  c->kindBits_ = kindBits;
  // Numbers rise across all objects, starting at 1, so they record the order of attachment.
  c->sequence_ = ++nextComponentSequence;
  components_.push_back(std::move(component));
  ++componentsStamp_;
  // The component stays owned and AddComponent still returns it, but it is neither registered nor
  // delivered.
  if (destroyed_) {
    Log::Warning("GameObject : AddComponent : '" + name_ + "' is already destroyed");
    scene_->MarkDestroyed(c);
    return;
  }
  scene_->Register(c);
  scene_->Deliver(c);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<Component*>& changed) {
  // Under an inactive parent, switching activeSelf_ on gives false && true = false, the cached
  // value, so this object's components are not collected.
  const bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    for (auto& c : components_) {
      if (!c->isDestroyed()) changed.push_back(c.get());
    }
  }
  for (int i = 0; i < transform_->childCount(); ++i) {
    GameObject* child = transform_->GetChild(i)->gameObject();
    if (!child->destroyed_) child->UpdateActiveInHierarchy(now, changed);
  }
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  // Lists kept from call to call, so showing and hiding a label every frame
  // allocates nothing; an OnEnable that activates another object takes the
  // next list down (a deque keeps the outer one in place as it grows).
  static std::deque<std::vector<Component*>> changedLists;
  static size_t depth = 0;
  if (changedLists.size() <= depth) changedLists.emplace_back();
  std::vector<Component*>& changed = changedLists[depth];
  changed.clear();
  ++depth;
  // A root counts as having an active parent. The whole subtree gets its new flags before anything
  // is delivered, so callbacks see the final state.
  UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true, changed);
  scene_->DeliverSorted(changed);
  changed.clear();
  --depth;
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || object->isDestroyed()) return;
  if (object->transform()->parent()) {
    Log::Warning("GameObject : DontDestroyOnLoad : '" + object->name() +
                 "' is moved to the root to survive loads");
    object->transform()->SetParent(nullptr, true);
  }
  object->keepAcrossLoads_ = true;
}

}  // namespace engine
