#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "course/jump_link.h"
#include "course/jump_link_route.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class CharacterManager;
class Stairs;

/// The jump shortcuts of one staircase, with a lookup by start step. The
/// opponents ask it for the links of each step they land on.
///
/// With `onlyLinksAPlayerCanMake`, a link counts only when one stick held
/// from its start step brings a racer down on its end step (or within
/// `heldStickLandingTolerance` steps of it): the opponents leave the others
/// alone, since a player could never match them, and only the links that
/// count are marked on the stairs. Each link's route is looked for the
/// first time something asks, and kept.
class Stairs_JumpLinks : public engine::Behaviour {
 public:
  using JumpLink = Stepdash::JumpLink;

  /// The staircase.
  engine::Ref<Stairs> stairs;
  /// All links, in increasing startStepIndex.
  std::vector<JumpLink> jumpLinks;
  /// The same links grouped by startStepIndex.
  std::map<int, std::vector<JumpLink>> jumpLinksByStartStepIndex;
  /// The movement a held stick is run with.
  engine::Ref<CharacterManager> characterManager;
  /// Opponents take, and the stairs show, only links a held stick makes.
  bool onlyLinksAPlayerCanMake = false;
  /// Steps a held stick's landing may lie from a link's end step.
  int heldStickLandingTolerance = 6;

  const std::vector<JumpLink>& JumpLinks() const { return jumpLinks; }
  /// The links starting at that step; an empty list when there is none.
  /// The answer is read-only, so no caller can add to another's lookup.
  const std::vector<JumpLink>& GetJumpLinks(int startStepIndex) const;
  /// Adds every link of `jumpLinks` to the map under its start index;
  /// entries already in the map stay.
  void FillDictionary();

  /// How a held stick makes `link`, found on first asking; null when none
  /// does (or without the staircase or the movement tuning).
  const JumpLinkRoute* Route(const JumpLink& link) const;
  /// Looks for `link`'s route `sticks` held sticks further (the markers
  /// spread the look over frames, so no frame pays for a whole route); true
  /// once it is known, when `Route` answers without looking. A `Route` asked
  /// before that finishes the look at once, with the same answer.
  bool PrepareRoute(const JumpLink& link, int sticks) const;
  /// Whether the link is one to take: any link without the held-stick
  /// rule, else one with a route.
  bool Counts(const JumpLink& link) const;
  /// Drops the routes found so far (the generator calls it when it lays the
  /// links out again).
  void ForgetRoutes() {
    routes_.clear();
    searches_.clear();
  }

  void Start() override;

 private:
  using Key = std::pair<int, int>;
  // Looks `sticks` further for the route (to the end with the most an int
  // holds); true once it is in routes_.
  bool Look(const JumpLink& link, int sticks) const;
  mutable std::map<Key, std::optional<JumpLinkRoute>> routes_;
  // Looks begun by PrepareRoute and not finished yet.
  mutable std::map<Key, JumpLinkRoute::Search> searches_;
};

}  // namespace Stepdash
