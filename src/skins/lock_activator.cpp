/*
 * Decides whether a skin button shows its block or the free skin, from a flag stored under the
 * skin's id. Enabling reads the flag first and the remaining price second, and a skin with nothing
 * left to pay gets its flag stored on the spot.
 */
#include "skins/lock_activator.h"

#include "engine/storage/key_value_store.h"
#include "presentation/activator.h"
#include "skins/locked_block.h"
#include "skins/skin.h"
#include "skins/skin_price.h"
#include "skins/skin_selector.h"

namespace Stepdash {

// An empty key means no selector or no id; then `Unlocked` answers false and `SetUnlocked` stores
// nothing.
std::string LockActivator::Unlocked_KeySave() const {
  VorAvod::SkinSelector* preset = skinSelector.Get();
  const std::string id = preset ? SkinPrice::NameIDOf(*preset) : "";
  return id.empty() ? "" : SkinPrice::UnlockedKey(id);
}

bool LockActivator::Unlocked() const {
  const std::string key = Unlocked_KeySave();
  return !key.empty() && engine::KeyValueStore::GetInt(key, 0) == 1;
}

void LockActivator::SetUnlocked(bool unlocked) {
  const std::string key = Unlocked_KeySave();
  if (!key.empty()) engine::KeyValueStore::SetInt(key, unlocked ? 1 : 0);
}

void LockActivator::Unlock() {
  SetUnlocked(true);
  SetUnlockedState();
}

void LockActivator::SetUnlockedState() {
  if (Activator* a = activator.Get()) a->SetSelectedIndex(1);
}

void LockActivator::SetLockedState() {
  if (Activator* a = activator.Get()) a->SetSelectedIndex(0);
}

void LockActivator::OnEnable() {
  LockedBlock* block = lockedBlock.Get();
  // Must come before `Value()` is tested: the block's value starts at 0, which would otherwise
  // pass for a fully paid skin.
  if (block) block->Initialize();
  if (Unlocked()) {
    SetUnlockedState();
  } else if (block && block->Value() <= 0) {
    // A free skin, or one paid in an earlier run that never got its flag.
    Unlock();
  } else {
    SetLockedState();
  }
}

bool LockActivator::IsSkinUnlocked(VorAvod::Skin* skin) {
  return skin && SkinPrice::Of(*skin).Unlocked();
}

}  // namespace Stepdash
