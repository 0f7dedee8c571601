/*
 * Binds a standings row to a racer and keeps its text, colours, place and opacity up to date.
 * RuntimeInitialize picks the racer by the row's position, so position and list must be set before
 * it runs. It composes the label of each expected rank ahead; UpdatePosition then picks one by the
 * rank LabelRank gives and asks the list for offset and opacity. A changed name or racer is not
 * announced: UpdatePosition and LabelRank notice it by comparing with what they last used.
 */
#include "standings/placement_ui_item.h"

#include <cmath>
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
  // The position is cut to a whole number, so a row at 3 takes whoever holds rank 3; the reference
  // is null when nobody does.
  placement = ranking ? ranking->GetPlacement(static_cast<int>(position)) : nullptr;
  const Placement* followed = placement.Get();
  const Player* racer = followed ? followed->player.Get() : nullptr;
  if (racer) playerName = RacerName(racer);
  const PlayerManager* players = PlayerManager::Instance();
  isMainPlayerPlacement = players && racer && players->IsMainPlayer(racer);
  // Runs even when the name is unchanged, because the number of ranks to cover may have grown
  // since the last call.
  PrepareLabels();
  UpdateItemDisplay();
  UpdatePosition();
}

void PlacementUIItem::ReconnectMainPlayerPlacement() {
  const PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  if (!main) return;
  // The labels are left alone here: the next UpdatePosition recomposes them if the name differs,
  // and LabelRank sees the new placement and starts over from its rank.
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
    // Weighted brightness, green counting most: pure yellow gives 0.299 + 0.587 = 0.886 and gets
    // dark ink, pure red gives 0.299 and gets white.
    const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    label->color = luma > 0.6f ? engine::Color(0.09f, 0.11f, 0.2f, 1) : engine::Color::white();
  }
}

std::string PlacementUIItem::ComposeLabel(int rank, const std::string& name) const {
  const std::string head = std::to_string(rank) + " - ";
  return head + FitName(name, head);
}

std::string PlacementUIItem::FitName(const std::string& name, const std::string& head) const {
  const engine::ui::Text* label = textComponent.Get();
  if (maxLabelWidth <= 0 || !label) return name;
  // Measured at the canvas size: the ratio of widths is the same at every scale.
  const bool bold = label->fontStyle == engine::ui::FontStyle::Bold;
  const auto fits = [&](const std::string& s) {
    return static_cast<float>(engine::ui::Font::MeasureWidth(head + s, label->fontSize, bold,
                                                             label->fontFile)) <= maxLabelWidth;
  };
  if (fits(name)) return name;
  // The whole name has just failed, so the search starts one character shorter and returns the
  // first, and so longest, cut that fits: eight characters are tried as seven and an ellipsis,
  // then as six.
  for (int keep = UsernameText::CountCharacters(name) - 1; keep > 0; --keep) {
    std::string cut = UsernameText::FirstCharacters(name, keep) + "\u2026";
    if (fits(cut)) return cut;
  }
  return "\u2026";
}

void PlacementUIItem::PrepareLabels() {
  preparedName_ = playerName;
  composedByRank_.clear();
  shownRank_ = -1;
  engine::ui::Text* label = textComponent.Get();
  if (!label) return;
  label->ClearPrepared();
  const PlacementManager* ranking = PlacementManager::Instance();
  const int racers = ranking ? ranking->RanksToPrepare() : 0;
  // The name is cut once, to fit beside the widest rank of the race, so it
  // reads the same whatever the rank and each rank's text is known now.
  std::string widestHead;
  int widest = -1;
  const bool bold = label->fontStyle == engine::ui::FontStyle::Bold;
  // Counting from 0 up to and including the field size makes each index its own rank: 21 racers
  // give 22 entries.
  for (int rank = 0; rank <= racers; ++rank) {
    std::string head = std::to_string(rank) + " - ";
    const int width = engine::ui::Font::MeasureWidth(head, label->fontSize, bold, label->fontFile);
    if (width > widest) {
      widest = width;
      widestHead = head;
    }
    // Moving gives up the head's contents, so this must follow the copy into widestHead.
    composedByRank_.push_back(std::move(head));
  }
  const std::string name = FitName(playerName, widestHead);
  for (std::string& composed : composedByRank_) {
    composed += name;
    label->Prepare(composed);
  }
}

int PlacementUIItem::LabelRank() {
  const Placement* followed = placement.Get();
  if (!followed) return static_cast<int>(PlacementValue());
  // A racer the row has just taken over (the race's start, a continue)
  // shows its rank straight away, until the row first gets to its place.
  if (followed != labelled_.Get()) {
    labelled_ = placement;
    reachedRacer_ = false;
  }
  constexpr float kArrivedWithin = 0.25f;
  const float nearest = std::round(position);
  const bool arrived = std::abs(position - nearest) <= kArrivedWithin;
  // Until the row first arrives, the label follows the racer's live rank; afterwards it changes
  // only on arrival. If the rank then goes from 5 to 4, the label reads 5 until the sliding
  // position is down to 4.25, which rounds to 4 and lies within a quarter row of it.
  if (!reachedRacer_) {
    arrivedRank_ = followed->Value();
    reachedRacer_ = arrived && static_cast<int>(nearest) == arrivedRank_;
  } else if (arrived) {
    arrivedRank_ = static_cast<int>(nearest);
  }
  return arrivedRank_;
}

void PlacementUIItem::UpdatePosition() {
  const int rank = LabelRank();
  if (engine::ui::Text* label = textComponent.Get()) {
    // Must come before the rank check: PrepareLabels resets shownRank_, and that is what puts a
    // new name on the label while the rank stays the same.
    if (playerName != preparedName_) PrepareLabels();
    if (rank != shownRank_) {
      shownRank_ = rank;
      if (rank >= 0 && static_cast<size_t>(rank) < composedByRank_.size()) {
        label->text = composedByRank_[static_cast<size_t>(rank)];
      } else {
        // A rank beyond the prepared ones is composed on demand, with the name cut for this rank's
        // own head instead of the widest.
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
