#include "standings/placement_label_layout.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "standings/placement_label.h"
#include "standings/placement_manager.h"
#include "standings/placement_ui_item.h"
#include "standings/placement_ui_list.h"
#include "standings/username_follow_character.h"

namespace Stepdash {
namespace {

// A standings row fainter than this is as good as gone.
constexpr float kVisibleRowAlpha = 0.05f;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The block's rect from its bottom centre.
engine::Rect RectAt(const engine::Vector2& bottomCentre, const engine::Vector2& size) {
  return {bottomCentre.x - size.x * 0.5f, bottomCentre.y, size.x, size.y};
}

// Moves the bottom centre so the whole rect lies inside the area (when it fits).
engine::Vector2 Clamp(engine::Vector2 bottomCentre, const engine::Vector2& size,
                      const engine::Rect& area) {
  bottomCentre.x = std::clamp(bottomCentre.x, area.xMin() + size.x * 0.5f,
                              std::max(area.xMin() + size.x * 0.5f, area.xMax() - size.x * 0.5f));
  bottomCentre.y =
      std::clamp(bottomCentre.y, area.yMin(), std::max(area.yMin(), area.yMax() - size.y));
  return bottomCentre;
}

// An interface element's rect on screen in viewport units.
engine::Rect ViewportRect(const engine::ui::RectTransform& rect) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const engine::Rect& r = rect.worldRect();
  return {r.x / width, r.y / height, r.width / width, r.height / height};
}

}  // namespace

engine::Rect PlacementLabelLayout::SafeViewport() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (width <= 0 || height <= 0) return {0, 0, 1, 1};
  const engine::Rect safe = engine::Screen::safeArea();
  return {safe.x / width, safe.y / height, safe.width / width, safe.height / height};
}

const std::vector<engine::Rect>& PlacementLabelLayout::ReservedViewport() {
  reservedScratch_.clear();
  if (engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return reservedScratch_;
  for (const auto& ref : keepClearOf) {
    const engine::ui::RectTransform* rect = ref.Get();
    if (rect && rect->gameObject()->activeInHierarchy())
      reservedScratch_.push_back(ViewportRect(*rect));
  }
  if (const PlacementUIList* list = standingsList.Get();
      list && list->gameObject()->activeInHierarchy()) {
    for (const auto& ref : list->Items()) {
      const PlacementUIItem* item = ref.Get();
      if (!item || !item->gameObject()->activeInHierarchy()) continue;
      const engine::ui::CanvasGroup* group = item->canvasGroup.Get();
      if (group && group->alpha < kVisibleRowAlpha) continue;
      if (const auto* rect = item->GetComponent<engine::ui::RectTransform>())
        reservedScratch_.push_back(ViewportRect(*rect));
    }
  }
  return reservedScratch_;
}

bool PlacementLabelLayout::Free(const engine::Rect& a_rRect) const {
  const auto hits = [&](const engine::Rect& p) { return Overlap(p, a_rRect); };
  return std::none_of(placed_.begin(), placed_.end(), hits) &&
         std::none_of(reserved_.begin(), reserved_.end(), hits);
}

bool PlacementLabelLayout::TryPlace(PlacementLabel& a_rLabel, const Block& a_rBlock,
                                    const engine::Rect& a_rSafeArea) {
  const engine::Vector2 size = a_rBlock.size;
  // A name tag is worth showing only whole; a rank alone shows anyway.
  if (a_rBlock.withTag && (size.x > a_rSafeArea.width || size.y > a_rSafeArea.height)) return false;
  engine::Vector2 at = Clamp(a_rLabel.WantedViewport(), size, a_rSafeArea);
  engine::Rect rect = RectAt(at, size);
  if (!Free(rect)) {
    const auto hits = [&](const engine::Rect& p) { return Overlap(p, rect); };
    // Another label in the way: just above it, off the racer's body. The
    // screen's own interface: above, to its right or below it, whichever
    // is free first.
    std::array<engine::Vector2, 3> tries;
    size_t count = 0;
    if (auto label = std::find_if(placed_.begin(), placed_.end(), hits); label != placed_.end()) {
      tries[count++] = {at.x, label->yMax() + gap};
    } else if (auto ui = std::find_if(reserved_.begin(), reserved_.end(), hits);
               ui != reserved_.end()) {
      tries[count++] = {at.x, ui->yMax() + gap};
      tries[count++] = {ui->xMax() + gap + size.x * 0.5f, at.y};
      tries[count++] = {at.x, ui->yMin() - gap - size.y};
    }
    bool found = false;
    for (size_t i = 0; i < count && !found; ++i) {
      at = Clamp(tries[i], size, a_rSafeArea);
      rect = RectAt(at, size);
      found = Free(rect);
    }
    if (!found) return false;
  }
  a_rLabel.Place(at);
  placed_.push_back(rect);
  if (Username_FollowCharacter* tag = a_rLabel.nameTag.Get()) {
    if (a_rBlock.withTag) {
      tag->Place({at.x, at.y + a_rBlock.labelHeight + gap});
    } else {
      tag->Hide();
    }
  }
  return true;
}

void PlacementLabelLayout::Layout(const std::vector<PlacementLabel*>& a_rLabels,
                                  const engine::Rect& a_rSafeArea,
                                  const std::vector<engine::Rect>& a_rReserved) {
  reserved_ = a_rReserved;
  order_.clear();
  for (PlacementLabel* label : a_rLabels) {
    if (!label) continue;
    label->MarkPlacedByLayout();
    Username_FollowCharacter* tag = label->nameTag.Get();
    if (tag) tag->MarkPlacedByLayout();
    if (label->Wanted()) {
      order_.push_back(label);
      continue;
    }
    // A racer too far to label keeps no name over its head either.
    label->Hide();
    if (tag) tag->Hide();
  }
  // The main player's label never gives way, and the leader's (the crown's)
  // gives way only to it; among the others the nearer racer keeps its place.
  // Ties keep the order the labels came in: an insertion sort is stable and,
  // unlike std::stable_sort, needs no buffer (a frame's worth of labels is a
  // handful).
  const auto before = [](const PlacementLabel* a, const PlacementLabel* b) {
    if (a->IsMainPlayerLabel() != b->IsMainPlayerLabel()) return a->IsMainPlayerLabel();
    if (a->IsLeaderLabel() != b->IsLeaderLabel()) return a->IsLeaderLabel();
    return a->CameraDistance() < b->CameraDistance();
  };
  for (size_t i = 1; i < order_.size(); ++i) {
    for (size_t j = i; j > 0 && before(order_[j], order_[j - 1]); --j)
      std::swap(order_[j], order_[j - 1]);
  }
  placed_.clear();
  for (PlacementLabel* label : order_) {
    Block alone;
    alone.size = label->ViewportSize();
    alone.labelHeight = alone.size.y;
    Block stacked = alone;
    if (const Username_FollowCharacter* tag = label->WantedNameTag()) {
      const engine::Vector2 tagSize = tag->ViewportSize();
      stacked.size = {std::max(alone.size.x, tagSize.x), alone.size.y + gap + tagSize.y};
      stacked.withTag = true;
    }
    // The leader's crown rides on top of its block: room for it too.
    const float crownRoom = label->CrownRoomViewport();
    alone.size.y += crownRoom;
    stacked.size.y += crownRoom;
    // The whole block, else the rank alone, else nothing this frame.
    if (stacked.withTag && TryPlace(*label, stacked, a_rSafeArea)) continue;
    if (TryPlace(*label, alone, a_rSafeArea)) continue;
    label->Hide();
    if (Username_FollowCharacter* tag = label->nameTag.Get()) tag->Hide();
  }
}

void PlacementLabelLayout::Awake() {
  // Room for every racer of a full field, so a race frame in which more
  // labels show than ever before grows no list.
  const size_t most = 2 * PlacementManager::kLargestField;
  order_.reserve(most);
  placed_.reserve(most);
}

void PlacementLabelLayout::LateUpdate() {
  Layout(PlacementLabel::Live(), SafeViewport(), ReservedViewport());
}

}  // namespace Stepdash
