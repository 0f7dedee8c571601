#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/kind.h"
#include "engine/core/object.h"
#include "skins/skin.h"

namespace VorAvod {

class SkinItemApplicatorBase;

/// Holds skins in numbered layers and answers item lookups from the highest
/// layer down, then from its parent user. Applicators registered with it (and
/// with its child users) re-apply whenever one of its layers changes.
class SkinUserBase : public engine::Behaviour {
 public:
  /// Fallback for lookups; this user registers as a child of it.
  engine::Ref<SkinUserBase> parentSkinUser;
  /// The layers; index = layer, entries may be empty.
  std::vector<engine::Ref<Skin>> skins;
  std::vector<engine::Ref<SkinItemApplicatorBase>> applicators;
  std::vector<engine::Ref<SkinItemApplicatorBase>> applicatorsToUnregister;
  std::vector<engine::Ref<SkinItemApplicatorBase>> applicatorsToRegister;
  bool loopingThroughApplicators = false;
  std::vector<engine::Ref<SkinUserBase>> skinUserChildren;
  std::vector<engine::Ref<SkinUserBase>> skinUserChildrenToUnregister;
  std::vector<engine::Ref<SkinUserBase>> skinUserChildrenToRegister;
  bool loopingThroughSkinUserChildren = false;

  const std::vector<engine::Ref<Skin>>& Skins() const { return skins; }
  void SetSkins(std::vector<engine::Ref<Skin>> a_oSkins) { skins = std::move(a_oSkins); }
  int SkinLayerCount() const { return static_cast<int>(skins.size()); }
  /// The skin of a layer; null for an empty layer or one past the end.
  Skin* GetSkin(int a_iLayer) const;
  /// Puts `a_pSkin` in the layer (growing the list when needed); a different
  /// skin than before re-applies every applicator of this user and its
  /// children.
  void SetSkin(int a_iLayer, Skin* a_pSkin);
  /// Copies every non-empty layer into `a_pUser`, layer by layer.
  void CopySkinsTo(SkinUserBase* a_pUser) const;

  template <class T>
  T* GetSkinItem(const std::string& a_sName) {
    return static_cast<T*>(GetSkinItem(engine::KindOf<T>(), a_sName));
  }
  virtual SkinItemBase* GetSkinItem(engine::KindId a_oKind, const std::string& a_sName);
  /// The item of one layer's skin; false for an empty layer or a miss.
  virtual bool TryGetSkinItem(engine::KindId a_oKind, const std::string& a_sName, Skin* a_pSkin,
                              int a_iLayer, SkinItemBase*& a_rItem);
  /// Re-applies this user's applicators, then its children's.
  virtual void OnSkinChange(int a_iLayer);

  void Register(SkinItemApplicatorBase* a_pApplicator);
  void Unregister(SkinItemApplicatorBase* a_pApplicator);
  SkinUserBase* ParentSkinUser() const { return parentSkinUser.Get(); }
  /// Moves this user's child registration to the new parent.
  void SetParentSkinUser(SkinUserBase* a_pParent);
  void RegisterChild(SkinUserBase* a_pUser);
  void UnregisterChild(SkinUserBase* a_pUser);
  /// Re-applies as after a change of every layer (after editing an item's value).
  void NotifySkinChange();

  void Awake() override;
  /// A parent set after waking (by a template) is registered with here.
  void Start() override;
  void OnDestroy() override;

 private:
  // The parent this user is registered with, which may differ from the field
  // until SetParentSkinUser or Awake runs.
  engine::Ref<SkinUserBase> registeredParent_;
};

}  // namespace VorAvod
