/*
 * Static builders that assemble skins in memory. MakeSkin puts each skin on a game object of its
 * own, AddColor and AddString go through AddItem to attach named items to that same object, and
 * ColorOf reads a colour back through a skin user's lookup.
 */
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "skins/skin.h"
#include "skins/skin_item.h"
#include "skins/skin_manager.h"
#include "support/engine_fixture.h"

namespace skins_test {

/// Skins built in code on a clean engine.
class SkinsTest : public testing_support::EngineTest {
 protected:
  static VorAvod::Skin* MakeSkin(const std::string& name, VorAvod::Skin* parent = nullptr) {
    auto* skin = engine::GameObject::Create(name)->AddComponent<VorAvod::Skin>();
    skin->parentSkin = parent;
    return skin;
  }

  template <class Item>
  static Item* AddItem(VorAvod::Skin* skin, const std::string& name) {
    auto* item = skin->gameObject()->AddComponent<Item>();
    // Set once AddComponent has returned, so code that runs while the component is being added
    // does not see the name yet.
    item->skinItemName = name;
    return item;
  }

  static VorAvod::SkinItem_Color* AddColor(VorAvod::Skin* skin, const std::string& name,
                                           engine::Color color) {
    auto* item = AddItem<VorAvod::SkinItem_Color>(skin, name);
    item->color = color;
    return item;
  }

  static VorAvod::SkinItem_String* AddString(VorAvod::Skin* skin, const std::string& name,
                                             const std::string& value) {
    auto* item = AddItem<VorAvod::SkinItem_String>(skin, name);
    item->value = value;
    return item;
  }

  static VorAvod::SkinManager* MakeManager(int layers) {
    auto* manager = engine::GameObject::Create("SkinManager")->AddComponent<VorAvod::SkinManager>();
    // Only sizes the list; the caller still has to put skins into the slots.
    manager->skins.resize(layers);
    return manager;
  }

  /// The colour a user hands out for the name, or magenta for none.
  static engine::Color ColorOf(VorAvod::SkinUserBase* user, const std::string& name) {
    // A missing item and a truly magenta one give the same result, so a test colour should not be
    // magenta.
    const auto* item = user->GetSkinItem<VorAvod::SkinItem_ColorBase>(name);
    return item ? item->GetColor(0, 1) : engine::Color::magenta();
  }
};

}  // namespace skins_test
