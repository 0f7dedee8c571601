/*
 * Keeps the ordered touch layer names and translates between a name and its id through the single
 * live registry. The name list is the source: an edit changes it first, then rebuilds the
 * name-to-id map and advances a counter that tells holders of cached ids to look them up again.
 * Adding a layer creates the registry on demand, while lookups and removal work only on one that
 * already exists.
 */
#include "touch_input/touch_layer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"

namespace RorOdoriz {
namespace {
// Kept outside the registry object, so the count carries on when one registry dies and another
// takes over.
int revision = 0;
}  // namespace

int TouchLayer::Revision() { return revision; }

TouchLayer* TouchLayer::ExistingInstance() { return engine::Singleton<TouchLayer>::instance(); }

TouchLayer* TouchLayer::Instance() {
  if (TouchLayer* live = ExistingInstance()) return live;
  engine::GameObject* object = engine::GameObject::Create("TouchLayer");
  object->AddComponent<TouchLayer>();
  // Read back from the singleton, so the result is null if the new component's Awake did not claim
  // the place.
  return ExistingInstance();
}

void TouchLayer::Awake() {
  holder_ = engine::Singleton<TouchLayer>::Claim(this);
  if (holder_) ++revision;
}

void TouchLayer::OnDestroy() {
  // A duplicate that never claimed the place must not release the live registry or make cached ids
  // stale.
  if (holder_) {
    engine::Singleton<TouchLayer>::Release(this);
    ++revision;
  }
  holder_ = false;
}

int TouchLayer::TouchLayerNameToID(const std::string& a_rLayerName) {
  // A lookup never creates the registry: a scene without layers keeps none.
  const TouchLayer* layers = ExistingInstance();
  if (!layers) return -1;
  auto it = layers->touchLayerIDByName.find(a_rLayerName);
  return it == layers->touchLayerIDByName.end() ? -1 : it->second;
}

std::string TouchLayer::TouchLayerIDToName(int a_iLayerID) {
  const TouchLayer* layers = ExistingInstance();
  if (!layers || a_iLayerID < 0 || a_iLayerID >= static_cast<int>(layers->touchLayerNames.size()))
    return "";
  return layers->touchLayerNames[a_iLayerID];
}

void TouchLayer::AddLayerOnTop(const std::string& a_rLayerName) {
  TouchLayer* layers = Instance();
  if (!layers) return;
  // Erasing first keeps the name unique: with A, B, C registered, adding A gives B, C, A with ids
  // 0, 1, 2.
  std::erase(layers->touchLayerNames, a_rLayerName);
  layers->touchLayerNames.push_back(a_rLayerName);
  layers->RebuildIds();
}

void TouchLayer::RemoveLayer(const std::string& a_rLayerName) {
  TouchLayer* layers = ExistingInstance();
  if (!layers) return;
  std::erase(layers->touchLayerNames, a_rLayerName);
  layers->RebuildIds();
}

void TouchLayer::RebuildIds() {
  ++revision;
  touchLayerIDByName.clear();
  for (size_t i = 0; i < touchLayerNames.size(); ++i)
    touchLayerIDByName[touchLayerNames[i]] = static_cast<int>(i);
}

}  // namespace RorOdoriz
