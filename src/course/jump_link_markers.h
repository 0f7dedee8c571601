#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace Stepdash {

class Stairs_JumpLinks;
struct JumpLinkRoute;

/// Shows the shortcuts a player can make on the stairs: a take-off marker
/// where a held stick's run leaves the step's edge, a landing marker where
/// it comes down, and the arc between them, drawn faintly while the main
/// player is near the take-off. Links no held stick makes get no marker.
///
/// A link is looked at once the main player comes within `markAheadSteps`
/// of its start step, one link at a time, its route looked for
/// `routeSticksPerFrame` held sticks a frame: neither the load of the scene
/// nor any one frame pays for a whole route.
class JumpLinkMarkers : public engine::Behaviour {
 public:
  /// The links shown.
  engine::Ref<Stairs_JumpLinks> jumpLinks;
  /// Built at the take-off point, its +z pointing the way the run leaves.
  engine::Template takeOffMarkerPrefab;
  /// Built at the landing point, lying on the step's top.
  engine::Template landingMarkerPrefab;
  /// The arc's look (best see-through and unlit).
  std::shared_ptr<engine::Material> arcMaterial;
  /// Width of the drawn arc, in units.
  float arcWidth = 0.18f;
  /// Under this root the markers are made.
  engine::Ref<engine::Transform> markersRoot;
  /// Steps ahead of the main player at which a link gets its markers.
  int markAheadSteps = 60;
  /// Held sticks of the route's look run each frame (about 60 find a route).
  int routeSticksPerFrame = 4;
  /// The arc shows from this many steps before the start step...
  int showArcFromStepsBefore = 15;
  /// ...to this many after the route's take-off step.
  int showArcToStepsAfter = 1;

  /// The markers made so far: one entry per link looked at.
  struct Marked {
    int startStepIndex = 0;
    int takeOffStepIndex = 0;
    /// Null for a link no held stick makes.
    engine::Ref<engine::GameObject> takeOff;
    engine::Ref<engine::GameObject> landing;
    engine::Ref<engine::GameObject> arc;
  };
  const std::vector<Marked>& MarkedLinks() const { return marked_; }

  /// Looks at the next link within reach (at most one) and shows or hides
  /// the arcs for a main player on `playerStepIndex`.
  void Refresh(int playerStepIndex);

  void Update() override;

 private:
  void Mark(const JumpLinkRoute& route, Marked& marked);

  std::vector<Marked> marked_;
};

}  // namespace Stepdash
