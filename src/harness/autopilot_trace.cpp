/*
 * Writes a JSON line to a stream when a finger goes down, lifts or is cancelled, and when the main
 * player's movement starts. Touches are polled in Update, while the movement start arrives through
 * an event subscription. That subscription follows the main player: an event from the player
 * manager makes the component drop the old movement and hook up the new one. Both paths build
 * their lines with the same helper and write nothing while `out` is null.
 */
#include "harness/autopilot_trace.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "characters/character_movement.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace harness {
namespace {

using json = nlohmann::ordered_json;

json Line(const char* event) {
  return json{{"t", std::round(engine::Time::time() * 1000.0) / 1000.0},
              {"frame", engine::Time::frameCount()},
              {"event", event}};
}

// Null stands for a phase that gets no line, which keeps a held or dragged finger from filling the
// trace.
const char* PhaseName(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return "began";
    case engine::TouchPhase::Ended:
      return "ended";
    case engine::TouchPhase::Canceled:
      return "canceled";
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      break;
  }
  return nullptr;
}

}  // namespace

// The stream is borrowed: nothing here deletes it, so it must outlive the component.
RaceInputTrace* RaceInputTrace::Install(std::ostream* out) {
  engine::GameObject* object = engine::GameObject::Create("RaceInputTrace");
  engine::DontDestroyOnLoad(object);
  auto* trace = object->AddComponent<RaceInputTrace>();
  trace->out = out;
  return trace;
}

void RaceInputTrace::Awake() {
  mainPlayer_ = engine::Subscription(Stepdash::PlayerManager::onSetMainPlayer,
                                     [this](Stepdash::Player*) { WatchMainPlayer(); });
}

// Both callbacks capture `this`, so they have to go before the component does.
void RaceInputTrace::OnDestroy() {
  mainPlayer_.Reset();
  StopWatching();
}

void RaceInputTrace::StopWatching() {
  if (Stepdash::Character_Movement* movement = movement_.Get())
    movement->onMovementStart.Unsubscribe(movementToken_);
  movement_ = nullptr;
}

void RaceInputTrace::WatchMainPlayer() {
  // Unsubscribing comes first because movementToken_ belongs to the old movement and is
  // overwritten below.
  StopWatching();
  const Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
  const Stepdash::Player* player = manager ? manager->MainPlayer() : nullptr;
  const Stepdash::Character* character = player ? player->character.Get() : nullptr;
  Stepdash::Character_Movement* movement = character ? character->movement.Get() : nullptr;
  if (!movement) return;
  movement_ = movement;
  movementToken_ = movement->onMovementStart.Subscribe([this] {
    if (!out) return;
    json line = Line("movementStart");
    line["racer"] = "Player";
    *out << line.dump() << "\n";
  });
}

void RaceInputTrace::Update() {
  if (!out) return;
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    const char* phase = PhaseName(touch.phase);
    if (!phase) continue;
    json line = Line("touch");
    line["finger"] = touch.fingerId;
    line["phase"] = phase;
    line["x"] = std::round(touch.position.x * 10.0f) / 10.0f;
    line["y"] = std::round(touch.position.y * 10.0f) / 10.0f;
    *out << line.dump() << "\n";
  }
}

}  // namespace harness
