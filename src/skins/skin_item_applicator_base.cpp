/*
 * Connects an applicator to the skin user that supplies its items and keeps that registration in
 * step with its life. Start registers and applies the first value, SetSkinUser moves the
 * registration, and OnDestroy drops it. The user registered with is remembered apart from
 * `skinUser`, so unregistering reaches the right one after the field changes.
 */
#include "skins/skin_item_applicator_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "skins/skin_manager.h"
#include "skins/skin_user_base.h"

namespace VorAvod {

SkinUserBase* SkinItemApplicatorBase::SkinUser() const {
  if (SkinUserBase* user = skinUser.Get()) return user;
  return SkinManager::Instance();
}

SkinItemBase* SkinItemApplicatorBase::GetSkinItem(engine::KindId a_oKind,
                                                  const std::string& a_sName) const {
  SkinUserBase* user = SkinUser();
  return user ? user->GetSkinItem(a_oKind, a_sName) : nullptr;
}

void SkinItemApplicatorBase::SetSkinUser(SkinUserBase* a_pUser) {
  skinUser = a_pUser;
  // Before Start there is no registration to move; Start picks up the stored user.
  if (!started) return;
  if (SkinUserBase* old = registeredWith_.Get()) old->Unregister(this);
  registeredWith_ = SkinUser();
  if (SkinUserBase* now = registeredWith_.Get()) now->Register(this);
  registered = registeredWith_.Get() != nullptr;
  OnSkinChange();
}

void SkinItemApplicatorBase::WarnMissingItem(const char* a_sClass) {
  if (warnedMissing_) return;
  warnedMissing_ = true;
  engine::Log::Warning(std::string(a_sClass) + " : OnSkinChange : no skin item \"" + skinItemName +
                       "\" for " + gameObject()->name() + "; left as it is");
}

void SkinItemApplicatorBase::Awake() {
  awaken = true;
  OnAwake();
}

void SkinItemApplicatorBase::Start() {
  if (autofillSkinUser && !skinUser) {
    // Must come before SkinUser(), which would otherwise choose the manager.
    if (auto* own = GetComponent<SkinUserBase>()) skinUser = own;
  }
  registeredWith_ = SkinUser();
  if (SkinUserBase* user = registeredWith_.Get()) user->Register(this);
  registered = registeredWith_.Get() != nullptr;
  OnStart();
  started = true;
  OnSkinChange();
}

void SkinItemApplicatorBase::OnDestroy() {
  // OnStartEnd runs only if Start got as far as setting `started`, which pairs it with OnStart.
  if (started) OnStartEnd();
  if (awaken) {
    if (SkinUserBase* user = registeredWith_.Get()) user->Unregister(this);
    registeredWith_.Reset();
    registered = false;
    OnAwakeEnd();
  }
}

}  // namespace VorAvod
