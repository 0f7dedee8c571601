/*
 * Stores one layer's skin as an id string and finds the skin again by comparing that id with the
 * ids of the listed skins. The caller component drives this: its `Awake` subscribes to layer
 * changes and saves on them, its `Start` restores, and its `OnDestroy` ends the subscription. A
 * successful restore sets the manager's layer, which can come back through the change event as a
 * save of the same id.
 */
#include "skins/skin_restorer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "skins/skin.h"
#include "skins/skin_layer.h"
#include "skins/skin_manager.h"

namespace VorAvod {

std::string SkinRestorer::SelectedSkin_KeySave() const {
  // The object's name is part of the key: renaming the object leaves the stored choice behind, and
  // two restorers on objects of the same name share one.
  return gameObject()->name() + "_SelectedSkin";
}

std::string SkinRestorer::SkinID() const {
  return engine::KeyValueStore::GetString(SelectedSkin_KeySave(), "");
}

void SkinRestorer::SetSkinID(const std::string& a_sID) {
  engine::KeyValueStore::SetString(SelectedSkin_KeySave(), a_sID);
}

std::string SkinRestorer::GetSkinID(Skin* a_pSkin) const {
  if (!a_pSkin) return "";
  const auto* id = a_pSkin->GetSkinItem<SkinItem_StringBase>(skinIDFieldName);
  return id ? id->GetString(0, 1) : "";
}

void SkinRestorer::Save() {
  SkinManager* manager = SkinManager::Instance();
  Skin* skin = manager ? manager->GetSkin(skinIndex) : nullptr;
  if (!skin) {
    engine::Log::Warning("SkinRestorer : Save : no skin in layer " + std::to_string(skinIndex) +
                         "; nothing saved");
    return;
  }
  const std::string id = GetSkinID(skin);
  if (id.empty()) {
    engine::Log::Warning("SkinRestorer : Save : skin \"" + skin->gameObject()->name() +
                         "\" has no \"" + skinIDFieldName + "\"; nothing saved");
    return;
  }
  SetSkinID(id);
}

void SkinRestorer::Restore() {
  SkinManager* manager = SkinManager::Instance();
  const SkinList* list = skinList.Get();
  if (!manager || !list) {
    engine::Log::Warning(
        "SkinRestorer : Restore : no SkinManager or skin list; the layer is left as it is");
    return;
  }
  const std::string stored = SkinID();
  // Nothing has been saved yet, so the layer keeps its present skin.
  if (stored.empty()) return;
  for (const auto& entry : list->skins) {
    Skin* skin = entry.Get();
    if (!skin) continue;
    const std::string id = GetSkinID(skin);
    if (id.empty()) {
      engine::Log::Warning("SkinRestorer : Restore : skin \"" + skin->gameObject()->name() +
                           "\" has no \"" + skinIDFieldName + "\"; skipped");
      continue;
    }
    if (id == stored) {
      // The first match decides: a refusal ends the search, and a later entry with the same id is
      // not tried.
      if (skinAllowed && !skinAllowed(skin)) {
        engine::Log::Warning("SkinRestorer : Restore : \"" + id +
                             "\" is not allowed (locked); the layer is left as it is");
        return;
      }
      manager->SetSkin(skinIndex, skin);
      return;
    }
  }
}

void SkinRestorer_Caller_Start::Awake() {
  skinChange_ = engine::Subscription(SkinManager::onSkinChange, [this](int layer) {
    // The event reports other layers too. This index has to equal the restorer's own `skinIndex`,
    // because `Save` reads the restorer's layer and not the one reported here.
    if (layer != skinIndex) return;
    if (SkinRestorer* restorer = skinRestorer.Get()) restorer->Save();
  });
}

void SkinRestorer_Caller_Start::Start() {
  if (SkinRestorer* restorer = skinRestorer.Get()) restorer->Restore();
}

void SkinRestorer_Caller_Start::OnDestroy() { skinChange_.Reset(); }

}  // namespace VorAvod
