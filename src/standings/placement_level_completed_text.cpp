/*
 * Once per enable, looks up the main player's placement and writes its rank into the text as a
 * localised ordinal; a missing player manager, player, placement or text leaves the label as it
 * was and logs a warning.
 */
#include "standings/placement_level_completed_text.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "standings/placement.h"
#include "standings/placement_manager.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

void PlacementLevelCompletedText::OnEnable() {
  engine::ui::Text* label = text.Get();
  PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  const Placement* placement = main ? main->placement.Get() : nullptr;
  if (!label || !placement) {
    engine::Log::Warning(
        "PlacementLevelCompletedText : OnEnable : no text or no main player's placement");
    return;
  }
  label->text = PlacementManager::GetPlacementDisplay(placement->Value());
}

}  // namespace Stepdash
