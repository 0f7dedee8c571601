#include "course/stairs_jump_links.h"

#include "characters/character_manager.h"
#include "course/stairs.h"

namespace Stepdash {

const std::vector<JumpLink>& Stairs_JumpLinks::GetJumpLinks(int startStepIndex) const {
  static const std::vector<JumpLink> kNone;
  auto found = jumpLinksByStartStepIndex.find(startStepIndex);
  return found == jumpLinksByStartStepIndex.end() ? kNone : found->second;
}

void Stairs_JumpLinks::FillDictionary() {
  for (const JumpLink& link : jumpLinks)
    jumpLinksByStartStepIndex[link.startStepIndex].push_back(link);
}

const JumpLinkRoute* Stairs_JumpLinks::Route(const JumpLink& link) const {
  const std::pair<int, int> key{link.startStepIndex, link.endStepIndex};
  auto found = routes_.find(key);
  if (found == routes_.end()) {
    const Stairs* course = stairs.Get();
    const CharacterManager* tuning = characterManager.Get();
    std::optional<JumpLinkRoute> route;
    if (course && tuning) {
      route =
          JumpLinkRoute::Find(course->StepDescriptions(), *tuning, link, heldStickLandingTolerance);
    }
    found = routes_.emplace(key, std::move(route)).first;
  }
  return found->second ? &*found->second : nullptr;
}

bool Stairs_JumpLinks::Counts(const JumpLink& link) const {
  return !onlyLinksAPlayerCanMake || Route(link) != nullptr;
}

void Stairs_JumpLinks::Start() { FillDictionary(); }

}  // namespace Stepdash
