#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/kind.h"
#include "engine/core/object.h"
#include "skins/skin_item.h"

namespace VorAvod {

class SkinUserBase;

/// Sits on the object to restyle, names one item, and writes its value into
/// one property: on its first frame, and again whenever a skin of its user
/// (or of a parent user) changes.
class SkinItemApplicatorBase : public engine::Behaviour {
 public:
  /// Take a skin user found on the applicator's own object when none is set.
  bool autofillSkinUser = true;
  /// None means the `SkinManager`.
  engine::Ref<SkinUserBase> skinUser;
  std::string skinItemName;
  bool awaken = false;
  bool started = false;
  bool registered = false;

  /// The user asked: `skinUser`, else the `SkinManager`.
  SkinUserBase* SkinUser() const;
  /// Moves the registration to another user and re-applies from it.
  void SetSkinUser(SkinUserBase* a_pUser);
  template <class T>
  T* GetSkinItem(const std::string& a_sName) const {
    return static_cast<T*>(GetSkinItem(engine::KindOf<T>(), a_sName));
  }
  SkinItemBase* GetSkinItem(engine::KindId a_oKind, const std::string& a_sName) const;
  /// Re-applies now.
  void NotifySkinChange() { OnSkinChange(); }

  /// Reads the item and writes the property.
  virtual void OnSkinChange() = 0;
  virtual void OnAwake() {}
  virtual void OnAwakeEnd() {}
  virtual void OnStart() {}
  virtual void OnStartEnd() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  /// Logged once per applicator: the scene is missing an item it names.
  void WarnMissingItem(const char* a_sClass);

 private:
  engine::Ref<SkinUserBase> registeredWith_;
  bool warnedMissing_ = false;
};

/// The typed apply step shared by the six typed bases: read the item of the
/// base kind with (index, count) and hand the value on.
template <class ItemBase, class Value, Value (ItemBase::*Read)(int, int) const>
class SkinItemApplicator_Typed : public SkinItemApplicatorBase {
 public:
  int index = 0;
  int count = 1;

  void OnSkinChange() override {
    const ItemBase* item = GetSkinItem<ItemBase>(skinItemName);
    if (!item) {
      OnMissingItem();
      return;
    }
    OnValueChange((item->*Read)(index, count));
  }

 protected:
  virtual void OnValueChange(const Value& a_oValue) = 0;
  /// Every applicator needs its item; the one that can do without overrides this.
  virtual void OnMissingItem() { WarnMissingItem("SkinItemApplicator"); }
};

class SkinItemApplicator_BoolBase
    : public SkinItemApplicator_Typed<SkinItem_BoolBase, bool, &SkinItem_BoolBase::GetBool> {
 protected:
  virtual void OnBoolChange(bool a_bValue) = 0;
  void OnValueChange(const bool& a_bValue) final { OnBoolChange(a_bValue); }
};

class SkinItemApplicator_IntBase
    : public SkinItemApplicator_Typed<SkinItem_IntBase, int, &SkinItem_IntBase::GetInt> {
 protected:
  virtual void OnIntChange(int a_iValue) = 0;
  void OnValueChange(const int& a_iValue) final { OnIntChange(a_iValue); }
};

class SkinItemApplicator_FloatBase
    : public SkinItemApplicator_Typed<SkinItem_FloatBase, float, &SkinItem_FloatBase::GetFloat> {
 protected:
  virtual void OnFloatChange(float a_fValue) = 0;
  void OnValueChange(const float& a_fValue) final { OnFloatChange(a_fValue); }
};

class SkinItemApplicator_StringBase
    : public SkinItemApplicator_Typed<SkinItem_StringBase, std::string,
                                      &SkinItem_StringBase::GetString> {
 protected:
  virtual void OnStringChange(const std::string& a_sValue) = 0;
  void OnValueChange(const std::string& a_sValue) final { OnStringChange(a_sValue); }
};

class SkinItemApplicator_SpriteBase
    : public SkinItemApplicator_Typed<SkinItem_SpriteBase, SpritePtr,
                                      &SkinItem_SpriteBase::GetSprite> {
 protected:
  virtual void OnSpriteChange(const SpritePtr& a_oValue) = 0;
  void OnValueChange(const SpritePtr& a_oValue) final { OnSpriteChange(a_oValue); }
};

class SkinItemApplicator_ColorBase
    : public SkinItemApplicator_Typed<SkinItem_ColorBase, engine::Color,
                                      &SkinItem_ColorBase::GetColor> {
 protected:
  virtual void OnColorChange(const engine::Color& a_oValue) = 0;
  void OnValueChange(const engine::Color& a_oValue) final { OnColorChange(a_oValue); }
};

/// How a colour applicator treats its target's alpha.
enum class AlphaMode : int32_t { Replace = 0, DontReplace = 1 };

/// The item's colour, or its red, green and blue over `current`'s alpha.
inline engine::Color ApplyAlphaMode(AlphaMode a_eMode, engine::Color a_oValue,
                                    engine::Color a_oCurrent) {
  return a_eMode == AlphaMode::Replace ? a_oValue : a_oValue.WithAlpha(a_oCurrent.a);
}

}  // namespace VorAvod
