/*
 * Keeps a list of pad objects in step with the layout's descriptions, matched by index. Start
 * fills it; a further UpdateBoostPads re-places the pads that still live, makes new ones for empty
 * slots and trims the tail.
 */
#include "course/boost_pad_spawner.h"

#include <string>

#include "course/boost_pad.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Stepdash {

void BoostPadSpawner::UpdateBoostPads() {
  const BoostPads* layout = boostPads.Get();
  // Without a layout, pads spawned earlier stay where they are.
  if (!layout) {
    engine::Log::Warning("BoostPadSpawner : UpdateBoostPads : no boost pad layout set");
    return;
  }
  const std::vector<BoostPads::BoostPadDescription>& descriptions = layout->BoostPadDescriptions();
  for (size_t i = 0; i < descriptions.size(); ++i) {
    if (i >= spawnedBoostPadList.size()) spawnedBoostPadList.emplace_back();
    BoostPad* pad = spawnedBoostPadList[i].Get();
    if (!pad) {
      pad = CreateBoostPad();
      // A failed creation stores null, so the slots after it keep their indices and the next
      // update tries this one again.
      spawnedBoostPadList[i] = pad;
    }
    if (pad) SetupBoostPad(*pad, descriptions[i], static_cast<int>(i));
  }
  // With five slots and three descriptions, slots 4 and 3 go, in that order; a slot without a live
  // pad is just removed.
  while (spawnedBoostPadList.size() > descriptions.size()) {
    if (BoostPad* surplus = spawnedBoostPadList.back().Get())
      engine::DestroyImmediate(surplus->gameObject());
    spawnedBoostPadList.pop_back();
  }
}

void BoostPadSpawner::ClearBoostPads() {
  for (const engine::Ref<BoostPad>& ref : spawnedBoostPadList) {
    if (BoostPad* pad = ref.Get()) engine::DestroyImmediate(pad->gameObject());
  }
  spawnedBoostPadList.clear();
}

BoostPad* BoostPadSpawner::CreateBoostPad() {
  engine::GameObject* object = engine::Instantiate(boostPadPrefab, boostPadsRoot.Get());
  BoostPad* pad = object ? object->GetComponent<BoostPad>() : nullptr;
  if (!pad) {
    engine::Log::Warning("BoostPadSpawner : CreateBoostPad : the pad template '" +
                         boostPadPrefab.name + "' makes no BoostPad");
    // The instance already exists under the root at this point, and no list entry would lead to it
    // later, so it is destroyed here.
    if (object) engine::DestroyImmediate(object);
  }
  return pad;
}

void BoostPadSpawner::SetupBoostPad(BoostPad& boostPad,
                                    const BoostPads::BoostPadDescription& description,
                                    int boostPadIndex) {
  boostPad.gameObject()->SetName("BoostPad (" + std::to_string(boostPadIndex) + ")");
  boostPad.SetPosition(description.position);
  boostPad.SetRotationLocal(description.rotation);
}

// The layout fills its descriptions in its own Awake, so they are read in Start.
void BoostPadSpawner::Start() { UpdateBoostPads(); }

}  // namespace Stepdash
