/*
 * Keeps a list of gem objects in step with the computed layout, entry i standing for description
 * i. Start runs the update once; each gem is then made from the template if its entry holds none,
 * and named and placed in either case. Without a layout the update returns early and leaves
 * existing gems as they are.
 */
#include "course/gem_spawner.h"

#include <string>

#include "course/gem.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Stepdash {

void GemSpawner::UpdateGems() {
  const Gems* layout = gems.Get();
  if (!layout) {
    engine::Log::Warning("GemSpawner : UpdateGems : no gem layout set");
    return;
  }
  const std::vector<Gems::GemDescription>& descriptions = layout->GemDescriptions();
  for (size_t i = 0; i < descriptions.size(); ++i) {
    if (i >= spawnedGemList.size()) spawnedGemList.emplace_back();
    Gem* gem = spawnedGemList[i].Get();
    if (!gem) {
      // Only an entry without a gem gets a new one, so calling this again re-places the others. If
      // creation fails the entry stays null and keeps its index.
      gem = CreateGem();
      spawnedGemList[i] = gem;
    }
    if (gem) SetupBoostPad(*gem, descriptions[i], static_cast<int>(i));
  }
  while (spawnedGemList.size() > descriptions.size()) {
    if (Gem* surplus = spawnedGemList.back().Get()) engine::DestroyImmediate(surplus->gameObject());
    spawnedGemList.pop_back();
  }
}

void GemSpawner::ClearGems() {
  for (const engine::Ref<Gem>& ref : spawnedGemList) {
    if (Gem* gem = ref.Get()) engine::DestroyImmediate(gem->gameObject());
  }
  spawnedGemList.clear();
}

Gem* GemSpawner::CreateGem() {
  engine::GameObject* object = engine::Instantiate(gemPrefab, gemsRoot.Get());
  Gem* gem = object ? object->GetComponent<Gem>() : nullptr;
  if (!gem) {
    engine::Log::Warning("GemSpawner : CreateGem : the gem template '" + gemPrefab.name +
                         "' makes no Gem");
    // A template without a Gem would otherwise leave a stray object under the root.
    if (object) engine::DestroyImmediate(object);
  }
  return gem;
}

void GemSpawner::SetupBoostPad(Gem& gem, const Gems::GemDescription& description, int gemIndex) {
  gem.gameObject()->SetName("Gem (" + std::to_string(gemIndex) + ")");
  // World position but local rotation: the two agree with the description because the root has no
  // rotation.
  gem.SetPosition(description.position);
  gem.SetRotationLocal(description.rotation);
}

void GemSpawner::Start() { UpdateGems(); }

}  // namespace Stepdash
