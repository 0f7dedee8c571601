#include "skins/skin.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace VorAvod {

void Skin::FillDictionnary() {
  skinItems.clear();
  std::vector<SkinItemBase*> items;
  gameObject()->GetComponents<SkinItemBase>(items);
  for (SkinItemBase* item : items) {
    auto file = [this, item](const std::string& name) {
      bool clash = false;
      for (engine::KindId kind : item->Kinds()) {
        // Every item is a SkinItemBase; filing that kind would make a string
        // and a colour of one name clash.
        if (kind == engine::KindOf<SkinItemBase>()) continue;
        clash |= !skinItems.try_emplace({name, kind}, item).second;
      }
      // One line per clashing item, however many of its kinds collide.
      if (clash) {
        engine::Log::Error("Skin : FillDictionnary : two items named \"" + name +
                           "\" of one kind in skin \"" + gameObject()->name() +
                           "\"; the first one is kept");
      }
    };
    file(item->skinItemName);
    for (const std::string& alias : item->skinItemAliases) file(alias);
  }
  dictionaryFilled = true;
}

SkinItemBase* Skin::GetSkinItem(engine::KindId a_oKind, const std::string& a_sName) {
  // A chain of parents that loops back would never end; stop after a long walk.
  constexpr int kMaxDepth = 64;
  Skin* skin = this;
  for (int depth = 0; skin && depth < kMaxDepth; ++depth) {
    if (!skin->dictionaryFilled) skin->FillDictionnary();
    auto it = skin->skinItems.find({a_sName, a_oKind});
    if (it != skin->skinItems.end()) {
      if (SkinItemBase* item = it->second.Get()) return item;
    }
    skin = skin->parentSkin.Get();
  }
  return nullptr;
}

}  // namespace VorAvod
