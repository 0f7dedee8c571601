#include "standings/placement_ui_item.h"

#include <string>

#include "characters/character.h"
#include "characters/character_colors.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/activator.h"
#include "standings/placement.h"
#include "standings/placement_label.h"
#include "standings/placement_manager.h"
#include "standings/placement_ui_list.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/username.h"
#include "standings/username_text.h"

namespace Stepdash {

Placement* PlacementUIItem::GetPlacement() const { return placement.Get(); }

float PlacementUIItem::PlacementValue() const {
  const Placement* followed = placement.Get();
  return followed ? static_cast<float>(followed->Value()) : position;
}

engine::Color PlacementUIItem::RacerColor(const Player* player) {
  const Character* character = player ? player->character.Get() : nullptr;
  if (const CharacterColors* colors = character ? character->colors.Get() : nullptr)
    return colors->HUDColor();
  // A racer without its colours: the colour its rank label was painted.
  const Placement* rank = player ? player->placement.Get() : nullptr;
  const engine::ui::Text* label = rank ? rank->textComponent.Get() : nullptr;
  if (const PlacementLabel* floating =
          label ? label->GetComponentInParent<PlacementLabel>() : nullptr) {
    return floating->RacerColor();
  }
  return label ? label->color : engine::Color::white();
}

std::string PlacementUIItem::RacerName(const Player* player) {
  const Username* name = player ? player->username.Get() : nullptr;
  return name ? name->Value() : std::string();
}

void PlacementUIItem::RuntimeInitialize() {
  const PlacementManager* ranking = PlacementManager::Instance();
  placement = ranking ? ranking->GetPlacement(static_cast<int>(position)) : nullptr;
  const Placement* followed = placement.Get();
  const Player* racer = followed ? followed->player.Get() : nullptr;
  if (racer) playerName = RacerName(racer);
  const PlayerManager* players = PlayerManager::Instance();
  isMainPlayerPlacement = players && racer && players->IsMainPlayer(racer);
  UpdateItemDisplay();
  UpdatePosition();
}

void PlacementUIItem::ReconnectMainPlayerPlacement() {
  const PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  if (!main) return;
  placement = main->placement.Get();
  playerName = RacerName(main);
}

void PlacementUIItem::UpdateItemDisplay() {
  if (Activator* marker = mainPlayerMarkerActivator.Get())
    marker->SetSelectedIndex(isMainPlayerPlacement ? 1 : 0);
  const Placement* followed = placement.Get();
  const engine::Color color = RacerColor(followed ? followed->player.Get() : nullptr);
  if (engine::ui::Image* image = background.Get()) image->color = color;
  // Ink that reads on the racer's colour: dark on a light one.
  if (engine::ui::Text* label = textComponent.Get()) {
    const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    label->color = luma > 0.6f ? engine::Color(0.09f, 0.11f, 0.2f, 1) : engine::Color::white();
  }
}

namespace {
// Ranks above this (none in a race of 21) are composed afresh each time.
constexpr int kMaxComposedRank = 64;
}  // namespace

std::string PlacementUIItem::ComposeLabel(int rank, const std::string& name) const {
  const std::string head = std::to_string(rank) + " - ";
  const engine::ui::Text* label = textComponent.Get();
  if (maxLabelWidth <= 0 || !label) return head + name;
  // Measured at the canvas size: the ratio of widths is the same at every scale.
  const bool bold = label->fontStyle == engine::ui::FontStyle::Bold;
  const auto fits = [&](const std::string& s) {
    return static_cast<float>(engine::ui::Font::MeasureWidth(s, label->fontSize, bold,
                                                             label->fontFile)) <= maxLabelWidth;
  };
  std::string full = head + name;
  if (fits(full)) return full;
  for (int keep = UsernameText::CountCharacters(name) - 1; keep > 0; --keep) {
    std::string cut = head + UsernameText::FirstCharacters(name, keep) + "\u2026";
    if (fits(cut)) return cut;
  }
  return head + "\u2026";
}

void PlacementUIItem::UpdatePosition() {
  const int rank = static_cast<int>(PlacementValue());
  if (engine::ui::Text* label = textComponent.Get()) {
    // Measuring is the costly part: only when the rank or the name moved.
    if (rank != shownRank_ || playerName != shownName_) {
      if (playerName != shownName_) composedByRank_.clear();
      shownRank_ = rank;
      shownName_ = playerName;
      if (rank >= 0 && rank <= kMaxComposedRank) {
        if (composedByRank_.size() <= static_cast<size_t>(rank))
          composedByRank_.resize(static_cast<size_t>(rank) + 1);
        std::string& composed = composedByRank_[static_cast<size_t>(rank)];
        if (composed.empty()) composed = ComposeLabel(rank, playerName);
        label->text = composed;
      } else {
        label->text = ComposeLabel(rank, playerName);
      }
    }
  }
  PlacementUIList* list = placementUIList.Get();
  if (!list) return;
  float alpha = 1;
  const engine::Vector3 offset = list->GetItemLocalOffset(position, alpha);
  transform()->SetLocalPosition(offset);
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

}  // namespace Stepdash
