#pragma once

#include <map>
#include <vector>

#include "course/jump_link.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Stairs;

/// The jump shortcuts of one staircase, with a lookup by start step. The
/// opponents ask it for the links of each step they land on.
class Stairs_JumpLinks : public engine::Behaviour {
 public:
  using JumpLink = Stepdash::JumpLink;

  /// The staircase.
  engine::Ref<Stairs> stairs;
  /// All links, in increasing startStepIndex.
  std::vector<JumpLink> jumpLinks;
  /// The same links grouped by startStepIndex.
  std::map<int, std::vector<JumpLink>> jumpLinksByStartStepIndex;

  const std::vector<JumpLink>& JumpLinks() const { return jumpLinks; }
  /// The links starting at that step; an empty list when there is none.
  /// The answer is read-only, so no caller can add to another's lookup.
  const std::vector<JumpLink>& GetJumpLinks(int startStepIndex) const;
  /// Adds every link of `jumpLinks` to the map under its start index;
  /// entries already in the map stay.
  void FillDictionary();

  void Start() override;
};

}  // namespace Stepdash
