#pragma once

#include "engine/core/object.h"
#include "skins/skin_item_applicator_base.h"

namespace GameFramework::SimpleGame {
class ScoreManager;
}

namespace Stepdash {

/// Switches the best-score saving of the score manager from a bool item, so
/// a skin (a game mode's, say) decides whether a play can set a new best.
class SkinItemApplicator_Score_SaveBestScore : public VorAvod::SkinItemApplicator_BoolBase {
 public:
  /// The manager on the same object when not set.
  engine::Ref<GameFramework::SimpleGame::ScoreManager> scoreManager;

 protected:
  void OnBoolChange(bool a_bValue) override;
};

}  // namespace Stepdash
