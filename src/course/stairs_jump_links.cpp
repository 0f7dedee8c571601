/*
 * Groups jump links by start step and caches, per start and end pair, the route a held stick
 * takes. Route and PrepareRoute both go through Look, which moves a pair from an unfinished search
 * to a stored answer.
 */
#include "course/stairs_jump_links.h"

#include <limits>

#include "characters/character_manager.h"
#include "course/stairs.h"

namespace Stepdash {

const std::vector<JumpLink>& Stairs_JumpLinks::GetJumpLinks(int startStepIndex) const {
  // Static, so the reference returned for a step without links stays valid after the call.
  static const std::vector<JumpLink> kNone;
  auto found = jumpLinksByStartStepIndex.find(startStepIndex);
  return found == jumpLinksByStartStepIndex.end() ? kNone : found->second;
}

void Stairs_JumpLinks::FillDictionary() {
  for (const JumpLink& link : jumpLinks)
    jumpLinksByStartStepIndex[link.startStepIndex].push_back(link);
}

const JumpLinkRoute* Stairs_JumpLinks::Route(const JumpLink& link) const {
  Look(link, std::numeric_limits<int>::max());
  // The unlimited look above has stored an entry, which at() relies on. Map entries keep their
  // address, so the returned pointer holds until ForgetRoutes.
  const std::optional<JumpLinkRoute>& route = routes_.at({link.startStepIndex, link.endStepIndex});
  return route ? &*route : nullptr;
}

bool Stairs_JumpLinks::PrepareRoute(const JumpLink& link, int sticks) const {
  return Look(link, sticks);
}

bool Stairs_JumpLinks::Look(const JumpLink& link, int sticks) const {
  const Key key{link.startStepIndex, link.endStepIndex};
  if (routes_.count(key)) return true;
  auto begun = searches_.find(key);
  if (begun == searches_.end()) {
    const Stairs* course = stairs.Get();
    const CharacterManager* tuning = characterManager.Get();
    if (!course || !tuning) {
      // A missing reference is stored as "no route" too, so setting it later has no effect on this
      // pair until ForgetRoutes.
      routes_.emplace(key, std::nullopt);
      return true;
    }
    begun = searches_
                .emplace(key, JumpLinkRoute::Search(course->StepDescriptions(), *tuning, link,
                                                    heldStickLandingTolerance))
                .first;
  }
  if (!begun->second.Advance(sticks)) return false;
  // The result is taken out before the erase, which destroys the search.
  routes_.emplace(key, begun->second.Result());
  searches_.erase(begun);
  return true;
}

bool Stairs_JumpLinks::Counts(const JumpLink& link) const {
  return !onlyLinksAPlayerCanMake || Route(link) != nullptr;
}

void Stairs_JumpLinks::Start() { FillDictionary(); }

}  // namespace Stepdash
