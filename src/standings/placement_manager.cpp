#include "standings/placement_manager.h"

#include <algorithm>
#include <cstdlib>

#include "characters/character.h"
#include "engine/core/static_reset.h"
#include "engine/localisation/localisation.h"
#include "standings/placement.h"

namespace Stepdash {

int PlacementManager::TotalPlacementCount() const {
  return static_cast<int>(finishedPlacements.size() + competingPlacements.size());
}

int PlacementManager::RanksToPrepare() const {
  return std::max(TotalPlacementCount(), kLargestField);
}

Placement* PlacementManager::GetPlacement(int position) const {
  const int total = TotalPlacementCount();
  if (total <= 0) return nullptr;
  const int k = std::clamp(position - 1, 0, total);
  const int finished = static_cast<int>(finishedPlacements.size());
  if (k < finished) return finishedPlacements[static_cast<size_t>(k)].Get();
  const int j = k - finished;
  const int competing = static_cast<int>(competingPlacements.size());
  if (j < competing) return competingPlacements[static_cast<size_t>(competing - 1 - j)].Get();
  return nullptr;
}

void PlacementManager::UpdatePlacementThisFrame(Placement* placement) {
  if (placement) frameCompetingPlacements.emplace_back(placement);
}

bool PlacementManager::IsFinished(const Placement* placement) const {
  for (const auto& finished : finishedPlacements) {
    if (finished.Get() == placement) return true;
  }
  return false;
}

void PlacementManager::NotifyPlacementFinish(Placement* placement) {
  if (!placement || IsFinished(placement)) return;
  ++playerFinishedCount;
  finishedPlacements.emplace_back(placement);
  // Leaving the ranked racers at once keeps every rank held by one racer
  // until the next ranking, which would otherwise count the finisher twice.
  std::erase_if(competingPlacements,
                [placement](const engine::Ref<Placement>& p) { return p.Get() == placement; });
  placement->SetValue(playerFinishedCount);
  // The racers still on the course move down behind the new finisher at
  // once, so no rank is held twice until the next ranking.
  int n = playerFinishedCount;
  for (const auto& entry : competingPlacements) n += entry ? 1 : 0;
  for (const auto& entry : competingPlacements) {
    if (Placement* p = entry.Get()) p->SetValue(n--);
  }
}

void PlacementManager::UpdatePlacements() {
  // A racer destroyed since it enlisted, one enlisted twice, or one that
  // finished after enlisting is not ranked: every rank stays held once and
  // a finisher keeps its finishing rank.
  std::vector<engine::Ref<Placement>>& ranked = frameCompetingPlacements;
  for (size_t i = 0; i < ranked.size();) {
    Placement* p = ranked[i].Get();
    bool drop = !p || IsFinished(p);
    for (size_t j = 0; !drop && j < i; ++j) drop = ranked[j].Get() == p;
    if (drop) {
      ranked.erase(ranked.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  std::sort(ranked.begin(), ranked.end(),
            [](const engine::Ref<Placement>& a, const engine::Ref<Placement>& b) {
              return CompareByPlacementPercent(a.Get(), b.Get()) < 0;
            });

  int n = static_cast<int>(finishedPlacements.size()) + static_cast<int>(ranked.size());
  for (const auto& entry : ranked) entry->SetValue(n--);

  // Swapping keeps both buffers' storage from step to step.
  competingPlacements.swap(frameCompetingPlacements);
  frameCompetingPlacements.clear();
}

namespace {

// Ranks past this (no race has so many racers) are composed each time.
constexpr int kMaxKeptDisplay = 64;

struct KeptDisplays {
  std::string languageCode;
  std::vector<std::string> byPlacement;
  std::string beyond;
};

KeptDisplays& Kept() {
  static KeptDisplays kept;
  return kept;
}

const engine::StaticResetRegistration kResetKept([] { Kept() = KeptDisplays(); });

}  // namespace

const std::string& PlacementManager::PlacementDisplay(int placement) {
  KeptDisplays& kept = Kept();
  if (kept.languageCode != engine::Localisation::SelectedLanguageCode()) {
    kept.languageCode = engine::Localisation::SelectedLanguageCode();
    kept.byPlacement.clear();
  }
  if (placement < 0 || placement > kMaxKeptDisplay) {
    kept.beyond = GetPlacementDisplay(placement);
    return kept.beyond;
  }
  if (kept.byPlacement.empty()) kept.byPlacement.resize(kMaxKeptDisplay + 1);
  std::string& display = kept.byPlacement[static_cast<size_t>(placement)];
  if (display.empty()) display = GetPlacementDisplay(placement);
  return display;
}

std::string PlacementManager::GetPlacementDisplay(int placement) {
  // Each language writes its ordinals in its own way: the first place has a
  // text of its own ("1er" beside "21e"), and numbers ending in 1, 2 or 3
  // (but not 11 to 13) have theirs ("21st", "22nd", "23rd" beside "11th").
  const int lastTwo = std::abs(placement) % 100;
  const char* id = kPlacementTextIds[4];
  if (placement == 1) {
    id = kPlacementTextIds[0];
  } else if (lastTwo < 11 || lastTwo > 13) {
    switch (lastTwo % 10) {
      case 1:
        id = kPlacementTextIds[1];
        break;
      case 2:
        id = kPlacementTextIds[2];
        break;
      case 3:
        id = kPlacementTextIds[3];
        break;
      default:
        break;
    }
  }
  return engine::FormatLocalised(engine::Localisation::GetString(id), {std::to_string(placement)});
}

int PlacementManager::CompareByPlacementPercent(const Placement* placementA,
                                                const Placement* placementB) {
  const float a = placementA ? placementA->EvaluatePlacementProgressionValue() : 0.0f;
  const float b = placementB ? placementB->EvaluatePlacementProgressionValue() : 0.0f;
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

void PlacementManager::FixedUpdate() { UpdatePlacements(); }

void PlacementManager::OnLoadGame() {
  // The count and the list of finishers go together, so a play that is
  // loaded again without a scene reload starts with nobody finished.
  playerFinishedCount = 0;
  finishedPlacements.clear();
}

}  // namespace Stepdash
