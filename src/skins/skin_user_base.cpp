/*
 * Resolves skin items through a stack of layers with a parent to fall back on, and passes skin
 * changes down the same tree. A lookup climbs from this user to its parent, while a change runs
 * through the applicators and then recursively through the child users. The objects called may
 * alter either list, so a flag marks each walk and such alterations wait in queues until it ends.
 * registeredParent_ records where the child registration really sits, because the public parent
 * field can be changed without it.
 */
#include "skins/skin_user_base.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "skins/skin_item_applicator_base.h"

namespace VorAvod {
namespace {

// Adds or removes now, or queues the change while the list is walked.
template <class T>
void Add(std::vector<engine::Ref<T>>& list, std::vector<engine::Ref<T>>& queued, bool walking,
         T* entry) {
  if (!entry) return;
  if (walking) {
    // Duplicates may enter the queue, since ApplyQueued tests against the list again before it
    // adds.
    queued.emplace_back(entry);
  } else if (std::find(list.begin(), list.end(), engine::Ref<T>(entry)) == list.end()) {
    list.emplace_back(entry);
  }
}

template <class T>
void Remove(std::vector<engine::Ref<T>>& list, std::vector<engine::Ref<T>>& queued, bool walking,
            T* entry) {
  if (!entry) return;
  if (walking) {
    queued.emplace_back(entry);
  } else {
    // A component being destroyed already reads empty through its handles,
    // so the stale entry goes with the one named.
    std::erase_if(list, [entry](const engine::Ref<T>& r) { return !r || r.Get() == entry; });
  }
}

// Applies what was queued during a walk: registrations, then removals; and
// forgets entries whose objects are gone.
template <class T>
void ApplyQueued(std::vector<engine::Ref<T>>& list, std::vector<engine::Ref<T>>& toRegister,
                 std::vector<engine::Ref<T>>& toUnregister) {
  // An entry registered and then unregistered within one walk ends up absent, because the removals
  // run last.
  for (const auto& entry : toRegister) {
    if (entry && std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
  }
  toRegister.clear();
  for (const auto& entry : toUnregister) std::erase(list, entry);
  toUnregister.clear();
  std::erase_if(list, [](const engine::Ref<T>& entry) { return !entry; });
}

}  // namespace

Skin* SkinUserBase::GetSkin(int a_iLayer) const {
  if (a_iLayer < 0 || a_iLayer >= SkinLayerCount()) return nullptr;
  return skins[a_iLayer].Get();
}

void SkinUserBase::SetSkin(int a_iLayer, Skin* a_pSkin) {
  if (a_iLayer < 0) {
    engine::Log::Warning("SkinUserBase : SetSkin : no layer " + std::to_string(a_iLayer));
    return;
  }
  // Setting layer 3 on a list of one skin grows it to four entries and leaves layers 1 and 2
  // empty.
  if (a_iLayer >= SkinLayerCount()) skins.resize(a_iLayer + 1);
  Skin* previous = skins[a_iLayer].Get();
  skins[a_iLayer] = a_pSkin;
  // The new skin must already be stored here, because applicators may look up items during the
  // call. Setting the same skin again notifies nobody.
  if (previous != a_pSkin) OnSkinChange(a_iLayer);
}

void SkinUserBase::CopySkinsTo(SkinUserBase* a_pUser) const {
  if (!a_pUser) return;
  // The shorter list sets the limit: three layers copied to a user with two reach only layers 0
  // and 1. Empty source layers leave the target's skin in place.
  const int count = std::min(SkinLayerCount(), a_pUser->SkinLayerCount());
  for (int layer = 0; layer < count; ++layer) {
    if (Skin* skin = GetSkin(layer)) a_pUser->SetSkin(layer, skin);
  }
}

bool SkinUserBase::TryGetSkinItem(engine::KindId a_oKind, const std::string& a_sName, Skin* a_pSkin,
                                  int, SkinItemBase*& a_rItem) {
  // The out parameter is written on a miss too, so it never keeps an old pointer. The layer number
  // plays no part here, but overrides receive it.
  a_rItem = a_pSkin ? a_pSkin->GetSkinItem(a_oKind, a_sName) : nullptr;
  return a_rItem != nullptr;
}

SkinItemBase* SkinUserBase::GetSkinItem(engine::KindId a_oKind, const std::string& a_sName) {
  // With three layers the order is 2, 1, 0, so the highest layer that has the item wins.
  for (int layer = SkinLayerCount() - 1; layer >= 0; --layer) {
    SkinItemBase* item = nullptr;
    if (TryGetSkinItem(a_oKind, a_sName, skins[layer].Get(), layer, item)) return item;
  }
  SkinUserBase* parent = parentSkinUser.Get();
  // The field is public and could name this user itself, which SetParentSkinUser refuses; the test
  // keeps that from recursing forever.
  return parent && parent != this ? parent->GetSkinItem(a_oKind, a_sName) : nullptr;
}

void SkinUserBase::OnSkinChange(int a_iLayer) {
  loopingThroughApplicators = true;
  // Indexing, not iterators: an applicator may register another meanwhile,
  // which only queues.
  for (size_t i = 0; i < applicators.size(); ++i) {
    if (SkinItemApplicatorBase* applicator = applicators[i].Get()) applicator->OnSkinChange();
  }
  loopingThroughApplicators = false;
  ApplyQueued(applicators, applicatorsToRegister, applicatorsToUnregister);

  // Children go second and have their own flag, so applicators registered with this user during
  // this walk are added directly. Each child repeats both walks for its own lists.
  loopingThroughSkinUserChildren = true;
  for (size_t i = 0; i < skinUserChildren.size(); ++i) {
    if (SkinUserBase* child = skinUserChildren[i].Get()) child->OnSkinChange(a_iLayer);
  }
  loopingThroughSkinUserChildren = false;
  ApplyQueued(skinUserChildren, skinUserChildrenToRegister, skinUserChildrenToUnregister);
}

// No layer has the number -1; OnSkinChange uses its argument only to pass it on to the children.
void SkinUserBase::NotifySkinChange() { OnSkinChange(-1); }

void SkinUserBase::Register(SkinItemApplicatorBase* a_pApplicator) {
  Add(applicators, applicatorsToRegister, loopingThroughApplicators, a_pApplicator);
}

void SkinUserBase::Unregister(SkinItemApplicatorBase* a_pApplicator) {
  Remove(applicators, applicatorsToUnregister, loopingThroughApplicators, a_pApplicator);
}

void SkinUserBase::RegisterChild(SkinUserBase* a_pUser) {
  Add(skinUserChildren, skinUserChildrenToRegister, loopingThroughSkinUserChildren, a_pUser);
}

void SkinUserBase::UnregisterChild(SkinUserBase* a_pUser) {
  Remove(skinUserChildren, skinUserChildrenToUnregister, loopingThroughSkinUserChildren, a_pUser);
}

void SkinUserBase::SetParentSkinUser(SkinUserBase* a_pParent) {
  if (a_pParent == this) {
    engine::Log::Warning("SkinUserBase : SetParentSkinUser : a skin user cannot be its own parent");
    return;
  }
  // The old parent comes from registeredParent_, not from the public field, which may already name
  // the new one.
  if (SkinUserBase* old = registeredParent_.Get()) old->UnregisterChild(this);
  parentSkinUser = a_pParent;
  registeredParent_ = a_pParent;
  if (a_pParent) a_pParent->RegisterChild(this);
}

void SkinUserBase::Awake() { SetParentSkinUser(parentSkinUser.Get()); }

void SkinUserBase::Start() {
  // Only a field changed since Awake leads to a second registration.
  if (!(parentSkinUser == registeredParent_)) SetParentSkinUser(parentSkinUser.Get());
}

void SkinUserBase::OnDestroy() {
  if (SkinUserBase* parent = registeredParent_.Get()) parent->UnregisterChild(this);
  registeredParent_.Reset();
}

}  // namespace VorAvod
