#include "harness/autopilot.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_manager.h"
#include "characters/character_movement.h"
#include "characters/character_movement_step.h"
#include "course/held_stick_run.h"
#include "course/jump_link_route.h"
#include "course/landing_prediction.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "course/step.h"
#include "course/step_description.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_tree.h"
#include "game_flow/game.h"
#include "packages/rate_box/rate_box.h"
#include "racers/human_player.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace harness {
namespace {

// The bot's finger never reaches a full stick: at full length the steering
// would start dragging its origin, and the bot's idea of it would drift.
constexpr float kMaxStickLength = 0.97f;
constexpr float kSimulationStep = 0.02f;
// Frames a finger may stay down on the cover before it lifts to tap again.
constexpr int kCoverRetryFrames = 5;
// Steps around the last walked one that a simulated point is measured on.
constexpr int kStepsBehind = 2;
constexpr int kStepsAhead = 6;

// A shortcut is looked at from this many steps before its start step to
// this many after its route's take-off step.
constexpr int kTakeOffStepsBefore = 1;
constexpr int kTakeOffStepsAfter = 2;
// The body's centre over the racer's feet.
constexpr float kFeetBelowBody = 0.5f;
// Feet this far below their step's top have left it.
constexpr float kFeetBelowTopInTheAir = 0.1f;
// The sticks tried around a shortcut's own: this far apart on the stairs
// and in the air.
constexpr float kGroundSpread = 0.05f;
constexpr float kAirSpread = 0.2f;
// A landing counts this far inside the step's top.
constexpr float kLandingMargin = 0.1f;
// How far a flight keeps off the edges of steps it passes over.
constexpr float kBodyClearance = 0.3f;
// Of the 25 sticks tried on the stairs, this many must land for a go.
constexpr int kLandingsToGo = 3;

constexpr float kSideways[] = {-1.0f, -0.7f, -0.45f, -0.25f, -0.1f, 0.0f,
                               0.1f,  0.25f, 0.45f,  0.7f,   1.0f};
constexpr float kForward[] = {0.1f, 0.25f, 0.45f, 0.7f, 1.0f};

Stepdash::Character* MainCharacter() {
  const Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
  const Stepdash::Player* player = manager ? manager->MainPlayer() : nullptr;
  return player ? player->character.Get() : nullptr;
}

engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.z}; }

struct PathPoint {
  float progress = 0;
  float lateral = 0;
  engine::Vector2 forward{0, 1};
};

// A step of the window as the measure reads it, worked out once per frame
// instead of once per simulated point (55 sticks of 50 points each).
struct WindowStep {
  engine::Vector2 center;
  engine::Vector2 forward;
  engine::Vector2 right;
  float length = 0;
  float width = 0;
  int index = 0;
};

// Slack on the look-ahead's ceilings, far above a float's rounding of a
// progress of a few hundred steps and far below any gap between scores that
// decides a stick.
constexpr float kCeilingSlack = 1e-3f;
// A candidate's ceiling is checked every this many simulated steps.
constexpr int kCeilingEvery = 5;

// A cosine above this is an angle well under 35 degrees (the margin covers
// the rounding of acos), so the angle itself need not be taken.
const float kSurelyOnPathCosine = std::cos(35.0f * engine::Mathf::Deg2Rad) + 1e-4f;

}  // namespace

// The steps around the racer's last walked one that the simulated points
// are measured on.
struct AutopilotFinger::StepWindow {
  WindowStep steps[kStepsBehind + kStepsAhead + 1];
  int count = 0;

  StepWindow(const std::vector<Stepdash::StepDescription>& all, int hint) {
    const int first = std::max(0, hint - kStepsBehind);
    const int last = std::min(static_cast<int>(all.size()) - 1, hint + kStepsAhead);
    for (int i = first; i <= last; ++i) {
      const Stepdash::StepDescription& step = all[static_cast<size_t>(i)];
      WindowStep& w = steps[count++];
      w.center = Flat(step.center);
      w.forward = Flat(step.forward).normalized();
      w.right = {w.forward.y, -w.forward.x};
      w.length = std::max(step.size.z, 0.01f);
      w.width = std::max(step.size.x, 0.01f);
      w.index = i;
    }
  }

  // The most progress that Measure can give any point within `reach` of
  // `point`: a step can be the nearest to such a point only if it is at
  // most two reaches further than the step nearest to this one, and on it
  // the point gets at most a reach further along. A little slack covers the
  // rounding, so the ceiling is never below what Measure would say.
  float ProgressCeiling(engine::Vector2 point, float reach) const {
    float distances[kStepsBehind + kStepsAhead + 1];
    float nearest = engine::Mathf::Infinity;
    for (int i = 0; i < count; ++i) {
      distances[i] = (point - steps[i].center).magnitude();
      nearest = std::min(nearest, distances[i]);
    }
    float ceiling = 0;
    for (int i = 0; i < count; ++i) {
      if (distances[i] > nearest + 2 * reach + kCeilingSlack) continue;
      const float along = engine::Vector2::Dot(steps[i].forward, point - steps[i].center) + reach;
      ceiling = std::max(ceiling, static_cast<float>(steps[i].index) +
                                      engine::Mathf::Clamp01(along / steps[i].length + 0.5f));
    }
    return ceiling + kCeilingSlack;
  }

  // The nearest step (by its centre), and how far along and across it the
  // point lies.
  PathPoint Measure(engine::Vector2 point) const {
    PathPoint best;
    float bestDistance = engine::Mathf::Infinity;
    const WindowStep* nearest = nullptr;
    engine::Vector2 nearestOffset;
    for (int i = 0; i < count; ++i) {
      const engine::Vector2 offset = point - steps[i].center;
      const float distance = offset.sqrMagnitude();
      if (distance >= bestDistance) continue;
      bestDistance = distance;
      nearest = &steps[i];
      nearestOffset = offset;
    }
    if (!nearest) return best;
    best.progress =
        static_cast<float>(nearest->index) +
        engine::Mathf::Clamp01(
            engine::Vector2::Dot(nearest->forward, nearestOffset) / nearest->length + 0.5f);
    best.lateral = engine::Vector2::Dot(nearest->right, nearestOffset) / nearest->width;
    best.forward = nearest->forward;
    return best;
  }
};

AutopilotFinger* AutopilotFinger::Install(bool restartAfterEnd) {
  auto* finger = engine::ComponentBuilderUtility::BuildComponent<AutopilotFinger>();
  engine::DontDestroyOnLoad(finger->gameObject());
  finger->restartAfterEnd = restartAfterEnd;
  return finger;
}

void AutopilotFinger::OnDestroy() {
  if (finger_.isDown()) finger_.Up();
}

float AutopilotFinger::Score(const Stepdash::Character& character, engine::Vector2 stick,
                             const StepWindow& window, float toBeat) const {
  const Stepdash::CharacterManager* m = Stepdash::CharacterManager::Instance();
  const Stepdash::CharacterBody* body = character.body.Get();
  const Stepdash::Character_Movement* movement = character.movement.Get();
  if (!m || !body || !movement) return 0;
  const Stepdash::CharacterBody_GroundSensor* sensor = body->groundSensor.Get();
  bool inTheAir = !sensor || sensor->IsInTheAir();

  engine::Vector2 position = Flat(body->Position_Physical());
  Stepdash::MovementStepState state{movement->MovementForwardDirection2D(),
                                    movement->leavingWrongWayTansitionInProgress,
                                    movement->leaveWrongWayTransitionTime};
  const float forwardSpeedScale = movement->ForwardSpeedScale();
  // No step of the movement goes faster than the whole stick at full speed
  // (the wrong-way ramp only slows it); a hair more covers the heading's
  // rounding.
  const float sideways = stick.x * m->moveLeftRightSpeed;
  const float forwards = stick.y * m->moveForwardSpeed * forwardSpeedScale;
  const float fastest = std::sqrt(sideways * sideways + forwards * forwards) * 1.01f;

  float penalty = 0;
  PathPoint point = window.Measure(position);
  const int simulationSteps = std::max(1, static_cast<int>(lookAheadSeconds / kSimulationStep));
  for (int i = 0; i < simulationSteps; ++i) {
    // The movement's own step, on the flat, with the path as the bot
    // measures it under the simulated point.
    Stepdash::MovementStepInput in;
    in.stick = stick;
    in.forwardSpeedScale = forwardSpeedScale;
    in.inTheAir = inTheAir;
    in.pathForward = point.forward;
    in.dt = kSimulationStep;
    const Stepdash::MovementStepResult step = Stepdash::StepMovement(*m, state, in);
    state = step.state;
    const engine::Vector2 heading = state.forwardDirection;
    position = position + step.velocity * kSimulationStep;
    point = window.Measure(position);
    // The flat model lands at once: a jump ends where the path is.
    inTheAir = false;

    // Earlier trouble weighs more than later.
    const float weight = 1.0f - 0.5f * static_cast<float>(i) / static_cast<float>(simulationSteps);
    const float excess = std::fabs(point.lateral) - safeLateralDistance;
    if (excess > 0) penalty += excess * excess * 400.0f * weight;
    // Pointing far off the path soon costs speed (the wrong-way stop) or
    // the edge; start paying before it happens.
    const float headingLength = std::sqrt(heading.sqrMagnitude() * point.forward.sqrMagnitude());
    if (headingLength < 1e-15f ||
        engine::Vector2::Dot(heading, point.forward) / headingLength <= kSurelyOnPathCosine) {
      const float offPath = engine::Vector2::Angle(heading, point.forward) - 35.0f;
      if (offPath > 0) penalty += offPath * 0.004f * weight;
    }
    // Penalties only grow: once the furthest the rest of the run could get
    // is not worth the penalty already paid, this stick cannot beat the
    // best one tried so far, and the rest of its run is not worth trying.
    if ((i + 1) % kCeilingEvery == 0 && i + 1 < simulationSteps) {
      const float reach = fastest * kSimulationStep * static_cast<float>(simulationSteps - 1 - i);
      if (window.ProgressCeiling(position, reach) - penalty < toBeat)
        return -engine::Mathf::Infinity;
    }
  }
  return point.progress - penalty - 0.2f * std::fabs(point.lateral);
}

engine::Vector2 AutopilotFinger::ChooseStick(const Stepdash::Character& character) {
  const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
  if (!stairs || stairs->StepCount() == 0) return {0, kMaxStickLength};
  const Stepdash::CharacterBody* body = character.body.Get();
  const Stepdash::CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  const Stepdash::Step* step = sensor ? sensor->LastWalkedStep() : nullptr;
  const int hint = step ? step->stepIndex : 0;

  const StepWindow window(stairs->StepDescriptions(), hint);
  constexpr int kAcross = static_cast<int>(std::size(kSideways));
  constexpr int kSticks = static_cast<int>(std::size(kForward)) * kAcross;
  const auto stickAt = [](int order) {
    engine::Vector2 stick{kSideways[order % kAcross], kForward[order / kAcross]};
    if (stick.magnitude() > kMaxStickLength) stick = stick.normalized() * kMaxStickLength;
    return stick;
  };
  // The best stick is the first one, in the table's order, with the
  // highest score. The last frame's pick is tried first: it is most often
  // this frame's too, and the sooner a good score is known, the sooner the
  // others' runs can be cut short.
  engine::Vector2 best{0, kMaxStickLength};
  float bestScore = -engine::Mathf::Infinity;
  int bestOrder = kSticks;
  const int first = lastStickOrder_ >= 0 && lastStickOrder_ < kSticks ? lastStickOrder_ : 0;
  for (int n = 0; n < kSticks; ++n) {
    const int order = n == 0 ? first : (n <= first ? n - 1 : n);
    const engine::Vector2 stick = stickAt(order);
    const float score =
        Score(character, stick, window, pruneLookAhead ? bestScore : -engine::Mathf::Infinity);
    if (score > bestScore ||
        (score == bestScore && score > -engine::Mathf::Infinity && order < bestOrder)) {
      bestScore = score;
      best = stick;
      bestOrder = order;
    }
  }
  if (bestOrder < kSticks) lastStickOrder_ = bestOrder;
  return best;
}

std::optional<engine::Vector2> AutopilotFinger::ChooseShortcutStick(
    const Stepdash::Character& character) {
  const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
  const Stepdash::Stairs_JumpLinks* links = stairs ? stairs->stairs_JumpLinks.Get() : nullptr;
  const Stepdash::CharacterManager* tuning = Stepdash::CharacterManager::Instance();
  const Stepdash::CharacterBody* body = character.body.Get();
  const Stepdash::Character_Movement* movement = character.movement.Get();
  const Stepdash::CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  const Stepdash::Step* walked = sensor ? sensor->LastWalkedStep() : nullptr;
  if (!links || !tuning || !movement || !walked) {
    shortcutStart_ = -1;
    return std::nullopt;
  }
  const int here = walked->stepIndex;
  // The sensor's ray takes a step for the ground from well above it, and it
  // keeps its step while the body drops to that step's middle: the flight
  // is over only once the body stands on the step, and it has begun as soon
  // as the feet are below the step's top.
  const float overTop = body->Position_Physical().y - walked->TopCenter().y;
  const bool inTheAir = sensor->IsInTheAir() ||
                        overTop > Stepdash::CharacterBody_GroundSensor::kStandingHeight ||
                        overTop < kFeetBelowBody - kFeetBelowTopInTheAir;
  // Back on the stairs after a shortcut's flight: that one is over.
  if (!inTheAir && shortcutStart_ >= 0 && here > shortcutStart_ + kTakeOffStepsAfter)
    shortcutStart_ = -1;

  const Stepdash::JumpLinkRoute* route = nullptr;
  for (const Stepdash::JumpLink& link : links->JumpLinks()) {
    if (link.startStepIndex > here + kTakeOffStepsBefore) break;
    if (shortcutStart_ >= 0 ? link.startStepIndex != shortcutStart_
                            : here < link.startStepIndex - kTakeOffStepsBefore)
      continue;
    const Stepdash::JumpLinkRoute* candidate = links->Counts(link) ? links->Route(link) : nullptr;
    if (candidate && (shortcutStart_ >= 0 || here <= candidate->takeOffStepIndex)) {
      route = candidate;
      break;
    }
  }
  // Off the stairs with no shortcut taken, the stairs' own steering goes on.
  if (!route || (inTheAir && shortcutStart_ < 0)) {
    shortcutStart_ = -1;
    return std::nullopt;
  }

  const std::vector<Stepdash::StepDescription>& steps = stairs->StepDescriptions();
  Stepdash::HeldStickStart start;
  start.feet = body->Position_Physical() - engine::Vector3{0, kFeetBelowBody, 0};
  start.verticalVelocity = body->Velocity3D().y;
  start.movement = {movement->MovementForwardDirection2D(),
                    movement->leavingWrongWayTansitionInProgress,
                    movement->leaveWrongWayTransitionTime};
  start.forwardSpeedScale = movement->ForwardSpeedScale();
  start.stepIndex = inTheAir ? -1 : here;
  start.lastStepIndex = here;
  const Stepdash::Step* held = sensor->IsInTheAir() ? nullptr : sensor->currentStep.Get();
  start.sensedStepIndex = held ? held->stepIndex : -1;
  if (!inTheAir) start.feet.y = walked->TopCenter().y;
  Stepdash::HeldStickRunSettings settings;
  settings.maxStepsRunDown = kTakeOffStepsAfter + 2;
  // The figure is wider than its feet: an arc passing this close by a lower
  // flight's edge catches on it.
  settings.landingMargin = inTheAir ? kBodyClearance : 0.0f;
  const int tolerance = links->heldStickLandingTolerance;
  const int lowest =
      std::min(static_cast<int>(steps.size()) - 1,
               std::max(route->landingStepIndex, route->link.endStepIndex) + tolerance);
  settings.giveUpBelow = steps[static_cast<size_t>(lowest)].TopCenter().y - 0.01f;

  // The link's own stick and its neighbours; in the air a wider spread,
  // since the flight so far has not gone exactly as planned. The stick
  // coming down furthest inside its step wins: the figure's own weight
  // never lets the body fly exactly as the look-ahead does.
  const float spread = inTheAir ? kAirSpread : kGroundSpread;
  const int first = std::min(route->landingStepIndex, route->link.endStepIndex) - tolerance;
  std::optional<engine::Vector2> best;
  float bestMargin = 0;
  int landings = 0;
  for (int j = -2; j <= 2; ++j) {
    for (int i = -2; i <= 2; ++i) {
      engine::Vector2 stick{
          std::clamp(route->stick.x + spread * static_cast<float>(i), -1.0f, 1.0f),
          std::clamp(route->stick.y + spread * static_cast<float>(j), 0.05f, 1.0f)};
      if (stick.magnitude() > kMaxStickLength) stick = stick.normalized() * kMaxStickLength;
      const Stepdash::HeldStickOutcome run =
          Stepdash::HeldStickRun::Run(steps, *tuning, start, stick, settings);
      if (run.landingStepIndex < first || !run.leftTheStairs) continue;
      const float margin = Stepdash::LandingPredictor::InnerMargin(
          steps[static_cast<size_t>(run.landingStepIndex)], run.landingPoint);
      if (margin < kLandingMargin) continue;
      ++landings;
      if (best && margin <= bestMargin) continue;
      best = stick;
      bestMargin = margin;
    }
  }
  // In a flight no stick may land any more (a push, a limb caught on the
  // edge): the stairs' steering knows nothing of the air, so the last
  // stick that did keeps the best chance.
  if (!best && inTheAir && shortcutStart_ == route->link.startStepIndex) return shortcutStick_;
  // From the stairs it goes only when landing does not hang on one exact
  // stick.
  if (!best || (!inTheAir && shortcutStart_ < 0 && landings < kLandingsToGo)) {
    if (!inTheAir) shortcutStart_ = -1;
    return std::nullopt;
  }
  shortcutStart_ = route->link.startStepIndex;
  shortcutStick_ = *best;
  return best;
}

void AutopilotFinger::Steer(Stepdash::HumanPlayer& human) {
  const Stepdash::Character* character = MainCharacter();
  if (!character) return;
  std::optional<engine::Vector2> shortcut;
  if (takeJumpLinks) shortcut = ChooseShortcutStick(*character);
  const engine::Vector2 stick = shortcut ? *shortcut : ChooseStick(*character);
  // Measured from the steering's own origin, so whatever it did with the
  // origin, this finger asks for exactly this stick.
  finger_.Move(human.startStickOffset + stick * human.FullStickDistanceInPixels());
}

void AutopilotFinger::LateUpdate() {
  GameFramework::Game* game = GameFramework::Game::Instance();
  if (!game) return;
  const engine::Vector2 downPoint{touchDownPoint.x * static_cast<float>(engine::Screen::width()),
                                  touchDownPoint.y * static_cast<float>(engine::Screen::height())};
  if (tapFramesLeft_ > 0 && --tapFramesLeft_ == 0) finger_.Up();

  if (game->IsGamePlay() || game->IsCover()) {
    endedFor_ = -1;
    if (!game->IsGameLoadedAtLeastOnce()) return;
    if (!finger_.isDown()) {
      finger_.Down(downPoint);
      coverFrames_ = 0;
      return;
    }
    // A press the cover did not take (one held across the reload is
    // swallowed on purpose): lift and tap again.
    if (game->IsCover() && ++coverFrames_ > kCoverRetryFrames) {
      finger_.Up();
      return;
    }
    Stepdash::Character* character = MainCharacter();
    Stepdash::HumanPlayer* human = character ? humanOf_.Get(character->gameObject()) : nullptr;
    if (!human || !game->IsGamePlay()) return;
    // A continue clears the steering, which then waits for a new tap: lift
    // now and come down again next frame.
    if (!human->HasBeenUsed()) {
      finger_.Up();
      return;
    }
    Steer(*human);
    return;
  }
  // The play is over: lift, let the end be seen, then tap once a restart is accepted.
  endedFor_ = endedFor_ < 0 ? 0 : endedFor_ + engine::Time::unscaledDeltaTime();
  if (finger_.isDown() && tapFramesLeft_ == 0) finger_.Up();
  // A rating prompt over the end waits for its answer: the bot, like a
  // player who wants to play on, says "Later" first.
  engine::Vector2 later;
  if (restartAfterEnd && endedFor_ >= restartDelay && !finger_.isDown() &&
      packages::rate_box::RateBox::Instance().IsShowing() &&
      engine::ui::UiTree::TapPoint(kRatingLaterButton, &later)) {
    finger_.Down(later);
    tapFramesLeft_ = 2;
    return;
  }
  // One restart tap per ended play: the reload comes at the end of the
  // frame the tap lifts in.
  if (restartAfterEnd && endedFor_ >= restartDelay && game->CanRestart() && !finger_.isDown() &&
      restartTappedGame_.Get() != game) {
    finger_.Down(downPoint);
    tapFramesLeft_ = 2;
    restartTappedGame_ = game;
  }
}

}  // namespace harness
