/*
 * Builds the markers and arc of each jump link as the main player nears it, and toggles the arcs
 * as the player moves. Every frame Update finds the player's last walked step and hands it to
 * Refresh, which prepares at most one link's route and, once that is ready, has Mark create the
 * objects. The list of marked links doubles as progress: its size is the index of the next link to
 * look at, so entries must be added in link order, one per link.
 */
#include "course/jump_link_markers.h"

#include <cmath>
#include <string>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "course/jump_link_route.h"
#include "course/stairs_jump_links.h"
#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {
namespace {

using engine::Vector3;

// Markers float this far over the step's top, so they never flicker into it.
constexpr float kLift = 0.02f;
// The arc is drawn through every few of the route's points.
constexpr size_t kArcPointStride = 3;

// Any gap in the chain from player to sensor, or no step walked on yet, counts as step 0, so the
// first links can be prepared before the player has touched the stairs.
int MainPlayerStep() {
  const PlayerManager* players = PlayerManager::Instance();
  const Player* player = players ? players->MainPlayer() : nullptr;
  const Character* c = player ? player->character.Get() : nullptr;
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  const Step* step = sensor ? sensor->LastWalkedStep() : nullptr;
  return step ? step->stepIndex : 0;
}

// Drops the height difference and falls back to +z when the points lie almost above each other, so
// callers always get a unit vector.
Vector3 FlatDirection(const Vector3& from, const Vector3& to) {
  const Vector3 d{to.x - from.x, 0, to.z - from.z};
  return d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3{0, 0, 1};
}

// A flat ribbon along the points, `width` across, facing up.
std::shared_ptr<engine::Mesh> Ribbon(const std::vector<Vector3>& points, float width) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "JumpLinkArc";
  std::vector<Vector3> path;
  for (size_t i = 0; i < points.size(); i += kArcPointStride) path.push_back(points[i]);
  // The stride can skip the last point, which would end the ribbon short of the landing. With 8
  // points the loop takes 0, 3 and 6, and this adds 7; with 7 points it already ends on 6.
  if (!points.empty() && (points.size() - 1) % kArcPointStride != 0) path.push_back(points.back());
  if (path.size() < 2) return mesh;
  for (size_t i = 0; i < path.size(); ++i) {
    // Direction from the previous point to the next, which smooths the bends; the two ends use
    // their single neighbour.
    const Vector3 along =
        FlatDirection(path[i == 0 ? 0 : i - 1], path[i + 1 < path.size() ? i + 1 : i]);
    // The direction turned a quarter to its right and scaled to half the width: heading +z with
    // width 0.18 gives 0.09 along +x.
    const Vector3 across{along.z * width * 0.5f, 0, -along.x * width * 0.5f};
    const Vector3 p{path[i].x, path[i].y + kLift, path[i].z};
    mesh->vertices.push_back(p - across);
    mesh->vertices.push_back(p + across);
    mesh->normals.push_back(Vector3::up());
    mesh->normals.push_back(Vector3::up());
    // Runs from 0 at the take-off to 1 at the landing; the early return above keeps the divisor at
    // 1 or more.
    const float v = static_cast<float>(i) / static_cast<float>(path.size() - 1);
    mesh->uv.push_back({0, v});
    mesh->uv.push_back({1, v});
  }
  for (uint32_t i = 0; i + 1 < path.size(); ++i) {
    const uint32_t a = 2 * i;
    // Each point owns two vertices, so a segment joins two pairs: the first one uses 0, 2, 1 and
    // 1, 2, 3.
    mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  mesh->MarkChanged();
  return mesh;
}

}  // namespace

void JumpLinkMarkers::Mark(const JumpLinkRoute& route, Marked& marked) {
  engine::Transform* root = markersRoot.Get();
  const std::string name =
      std::to_string(route.link.startStepIndex) + " -> " + std::to_string(route.link.endStepIndex);
  // The first arc segment gives the heading at take-off; a route with fewer than two arc points
  // uses the straight line between its ends.
  const Vector3 out = route.arc.size() >= 2 ? FlatDirection(route.arc.front(), route.arc[1])
                                            : FlatDirection(route.takeOffPoint, route.landingPoint);
  if (takeOffMarkerPrefab) {
    const Vector3 at{route.takeOffPoint.x, route.takeOffPoint.y + kLift, route.takeOffPoint.z};
    engine::GameObject* object =
        engine::Instantiate(takeOffMarkerPrefab, root, at, engine::Quaternion::LookRotation(out));
    if (object) object->SetName("JumpTakeOff (" + name + ")");
    marked.takeOff = object;
  }
  if (landingMarkerPrefab) {
    const Vector3 at{route.landingPoint.x, route.landingPoint.y + kLift, route.landingPoint.z};
    const Vector3 in = route.arc.size() >= 2
                           ? FlatDirection(route.arc[route.arc.size() - 2], route.arc.back())
                           : out;
    engine::GameObject* object =
        engine::Instantiate(landingMarkerPrefab, root, at, engine::Quaternion::LookRotation(in));
    if (object) object->SetName("JumpLanding (" + name + ")");
    marked.landing = object;
  }
  if (arcMaterial) {
    engine::GameObject* object = engine::GameObject::Create("JumpArc (" + name + ")", root);
    object->AddComponent<engine::MeshFilter>(Ribbon(route.arc, arcWidth));
    object->AddComponent<engine::MeshRenderer>(arcMaterial);
    // Starts hidden; the loop at the end of Refresh shows it in the same call if the player is
    // near enough.
    object->SetActive(false);
    marked.arc = object;
  }
}

void JumpLinkMarkers::Refresh(int playerStepIndex) {
  const Stairs_JumpLinks* links = jumpLinks.Get();
  if (!links) return;
  const std::vector<JumpLink>& all = links->JumpLinks();
  // The links come in increasing start: the next one not looked at yet.
  if (marked_.size() < all.size()) {
    const JumpLink& next = all[marked_.size()];
    // The reach test comes first, so no sticks are run for distant links. While the route is not
    // ready nothing is added, and the next frame continues with the same link.
    if (next.startStepIndex <= playerStepIndex + markAheadSteps &&
        links->PrepareRoute(next, routeSticksPerFrame)) {
      Marked marked;
      marked.startStepIndex = next.startStepIndex;
      marked.takeOffStepIndex = next.startStepIndex;
      const JumpLinkRoute* route = links->Counts(next) ? links->Route(next) : nullptr;
      if (route) {
        marked.takeOffStepIndex = route->takeOffStepIndex;
        Mark(*route, marked);
      }
      // Added even when the link has no route, with its objects left null; otherwise Refresh would
      // stay on this link and never reach the later ones.
      marked_.push_back(marked);
    }
  }
  for (Marked& marked : marked_) {
    engine::GameObject* arc = marked.arc.Get();
    if (!arc) continue;
    // With the default ranges, a link starting at step 40 whose route takes off from step 42 shows
    // its arc while the player is on steps 25 to 43.
    const bool near = playerStepIndex >= marked.startStepIndex - showArcFromStepsBefore &&
                      playerStepIndex <= marked.takeOffStepIndex + showArcToStepsAfter;
    if (arc->activeSelf() != near) arc->SetActive(near);
  }
}

void JumpLinkMarkers::Update() { Refresh(MainPlayerStep()); }

}  // namespace Stepdash
