#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace VorAvod {
class Skin;
class SkinSelector;
}  // namespace VorAvod

namespace Stepdash {

class Activator;
class LockedBlock;

/// The locked or unlocked look of a skin button (activator group 0: the
/// block; 1: the skin free to choose), decided each time it is enabled.
/// Once unlocked, a skin stays unlocked.
class LockActivator : public engine::Behaviour {
 public:
  engine::Ref<LockedBlock> lockedBlock;
  engine::Ref<Activator> activator;
  engine::Ref<VorAvod::SkinSelector> skinSelector;
  static inline const std::string unlocked_keySave = "LockActivator_Unlocked";

  std::string Unlocked_KeySave() const;
  /// The stored flag is 1.
  bool Unlocked() const;
  void SetUnlocked(bool unlocked);
  /// Stores the flag and shows the unlocked look.
  void Unlock();
  void SetUnlockedState();
  void SetLockedState();

  void OnEnable() override;

  /// Whether the player may wear a skin: its flag is stored, or nothing is
  /// left to pay (a free skin, or one paid in full). A skin without an id
  /// is never bought, so only a free one counts.
  static bool IsSkinUnlocked(VorAvod::Skin* skin);
};

}  // namespace Stepdash
