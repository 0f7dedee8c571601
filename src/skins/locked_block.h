#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "presentation/haptic_feedback_manager.h"

namespace engine::ui {
class Image;
class Text;
struct Sprite;
}  // namespace engine::ui

namespace VorAvod {
class SkinSelector;
}

namespace Stepdash {

class LockActivator;

/// The block over a locked skin's button: it shows the price still to pay
/// and takes the money tap by tap from the skin's wallet ("Crown" unless the
/// skin names another). The money paid in is kept per skin, so a purchase
/// goes on where it stopped, in any later run.
class LockedBlock : public engine::Behaviour {
 public:
  /// What one tap did.
  struct HitResult {
    int spent = 0;
    int remaining = 0;
    EHapticFeedbackType haptic = EHapticFeedbackType::None;
    bool broke = false;
  };

  /// Raised after every tap on any block, with the skin's id and what the
  /// tap did.
  static inline engine::StaticEvent<const std::string&, const HitResult&> onHit;

  /// The price still to pay, in money units.
  int value = 0;
  /// Divides `value` into taps for the colour (the wallet's click value).
  int displayValueStepColorDivider = 1;
  engine::Ref<engine::ui::Text> valueTextComponent;
  engine::Ref<engine::ui::Image> colorImage;
  engine::Ref<LockActivator> lockActivator;
  engine::Ref<VorAvod::SkinSelector> skinSelector;
  std::string defaultUnlockMoneyName = "Crown";
  static inline const std::string ballSpent_keySave = "LockedBlock_BallSpent";

  /// The picture of one wallet.
  struct MoneyIcon {
    std::string moneyName;
    std::shared_ptr<engine::ui::Sprite> sprite;
  };
  /// The picture beside the price (optional): it shows the skin's wallet
  /// from `moneyIcons`, and keeps the designer's for a wallet not listed.
  engine::Ref<engine::ui::Image> moneyIconImage;
  std::vector<MoneyIcon> moneyIcons;

  /// The skin's "NameID" ("" without a selector or the item).
  std::string NameID() const;
  /// "SkinCost" × the wallet's click value.
  int SkinCost() const;
  std::string UnlockMoneyName() const;
  int RemainingCost() const { return SkinCost() - BallSpent(); }
  /// The money already paid into this skin (stored).
  int BallSpent() const;
  void SetBallSpent(int spent);
  int Value() const { return value; }
  void SetValue(int v);

  /// Takes the remaining price and the wallet's click value.
  void Initialize();
  /// One tap at a rendered pixel (see HitResult).
  HitResult Hit(engine::Vector2 position);
  void HitFx(engine::Vector2 position);
  /// The price is paid: the block breaks, the skin unlocks and is chosen.
  void KillBlock();
  void KillFx();

  void OnEnable() override;

 private:
  void RefreshDisplay();
};

/// Leads a skin button to its block.
class LockedBlock_Reference : public engine::Behaviour {
 public:
  engine::Ref<LockedBlock> lockedBlock;
};

}  // namespace Stepdash
