#include "course/stairs_jump_links.h"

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

void Stairs_JumpLinks::Start() { FillDictionary(); }

}  // namespace Stepdash
