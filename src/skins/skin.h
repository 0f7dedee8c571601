#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/kind.h"
#include "engine/core/object.h"
#include "skins/skin_item.h"

namespace VorAvod {

/// A scene object's set of named skin items, falling back on a parent skin
/// for anything it does not define.
class Skin : public engine::Behaviour {
 public:
  engine::Ref<Skin> parentSkin;
  /// (item name or alias, kind) to item; built on the first lookup.
  std::map<std::pair<std::string, engine::KindId>, engine::Ref<SkinItemBase>> skinItems;
  bool dictionaryFilled = false;

  /// The item of that name filed under kind T (its own class or a base), from
  /// this skin or its parents; null when none has it.
  template <class T>
  T* GetSkinItem(const std::string& a_sName) {
    return static_cast<T*>(GetSkinItem(engine::KindOf<T>(), a_sName));
  }
  SkinItemBase* GetSkinItem(engine::KindId a_oKind, const std::string& a_sName);

  /// Files every item of this object under its name and aliases, for each of
  /// its kinds. A second item with the same name and kind is a data error:
  /// the first one is kept.
  void FillDictionnary();
};

}  // namespace VorAvod
