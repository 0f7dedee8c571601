/*
 * Adds to the shared skin user a single global instance and an event that tells listeners which
 * layer changed.
 */
#include "skins/skin_manager.h"

#include "engine/core/singleton.h"

namespace VorAvod {

SkinManager* SkinManager::Instance() { return engine::Singleton<SkinManager>::instance(); }

void SkinManager::OnSkinChange(int a_iLayer) {
  // The base handles the change first, so listeners run after it.
  SkinUserBase::OnSkinChange(a_iLayer);
  onSkinChange.Raise(a_iLayer);
}

void SkinManager::Awake() {
  SkinUserBase::Awake();
  engine::Singleton<SkinManager>::Claim(this);
}

void SkinManager::OnDestroy() {
  SkinUserBase::OnDestroy();
  engine::Singleton<SkinManager>::Release(this);
}

}  // namespace VorAvod
