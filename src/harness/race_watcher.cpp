/*
 * Turns the events of a running race into trace lines and keeps the few totals that are asked for
 * afterwards. The constructor subscribes to the game-wide events; loading a game or setting the
 * main player then runs Discover, which hands each character not yet known to Watch for a name and
 * its own listeners. Handlers build a line with Line, add their fields and pass it to Write.
 * Report and OpponentsDone read the live characters through the handles in racers_, so they must
 * be called while the racers still exist, whereas the money and continue totals are held here and
 * outlast them.
 */
#include "harness/race_watcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_boost.h"
#include "characters/character_colors.h"
#include "characters/character_level_of_detail.h"
#include "characters/push_character_trigger.h"
#include "course/step.h"
#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "presentation/haptic_feedback_manager.h"
#include "racers/ia_player.h"
#include "scenes/skins_setup.h"
#include "skins/skin_item.h"
#include "skins/skin_manager.h"
#include "standings/first_place_marker_anchor.h"
#include "standings/first_player_marker_manager.h"
#include "standings/placement.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/username.h"

namespace harness {
namespace {

using json = nlohmann::ordered_json;
using GameFramework::Game;
using GameFramework::SimpleGame::ContinueManager;

// 1 is the leader; 0 before the first ranking or for a racer without one.
int RankOf(const Stepdash::Player* player) {
  const Stepdash::Placement* placement = player ? player->placement.Get() : nullptr;
  return placement ? placement->Value() : 0;
}

// No step is written as JSON null, which a reader can tell apart from step 0.
json StepIndex(const Stepdash::Step* step) { return step ? json(step->stepIndex) : json(nullptr); }

// The character skin a racer wears: an opponent's override (whose parent is
// the character skin drawn for it), else its own character layer, else the
// player's choice in the scene's manager.
std::string SkinOf(const Stepdash::Character& character) {
  auto* user = character.GetComponent<VorAvod::SkinUserSimple>();
  VorAvod::Skin* skin = user ? user->GetSkin(scenes::kOpponentLayer) : nullptr;
  if (!skin && user) skin = user->GetSkin(scenes::kCharacterLayer);
  // The manager is looked up in any case, but asked only when the racer's own two layers gave no
  // skin.
  if (VorAvod::SkinManager* manager = VorAvod::SkinManager::Instance(); !skin && manager)
    skin = manager->GetSkin(scenes::kCharacterLayer);
  // A racer without a skin, or whose skin has no such item, is reported with empty text.
  const auto* id = skin ? skin->GetSkinItem<VorAvod::SkinItem_StringBase>("NameID") : nullptr;
  return id ? id->GetString(0, 1) : "";
}

}  // namespace

std::string HexColor(const engine::Color& color) {
  char text[8];
  const auto channel = [](float v) {
    // Clamping comes before scaling so that an over-bright channel still fits two digits: 1.7
    // gives 255 (FF), and 0.5 gives 127.5, rounded to 128 (80).
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  // One sign, six digits and the terminator fill the eight characters exactly.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g),
                channel(color.b));
  return text;
}

RaceWatcher::RaceWatcher(std::ostream* trace) : trace_(trace) {
  // Handlers capture this, so the subscriptions must not outlive the watcher; Release drops them.
  // The load line is written before Discover looks for racers.
  gameSubscriptions_.emplace_back(Game::onLoadGame, [this] {
    Event("load");
    Discover();
  });
  gameSubscriptions_.emplace_back(Game::onGameStart, [this] { Event("gameStart"); });
  gameSubscriptions_.emplace_back(Game::onGameOver, [this] { Event("gameOver"); });
  gameSubscriptions_.emplace_back(Game::onLevelCompleted, [this] { Event("levelCompleted"); });
  gameSubscriptions_.emplace_back(Game::onSkipLevel, [this] { Event("skip"); });
  gameSubscriptions_.emplace_back(ContinueManager::onContinueCountdownToggle, [this](bool on) {
    // The event comes for both switching on and switching off; only the start of a countdown is an
    // offer.
    if (!on) return;
    const ContinueManager* manager = ContinueManager::Instance();
    json line = Line("continueOffer");
    line["seconds"] = manager ? manager->CountdownRemainingTime() : 0.0f;
    Write(line);
  });
  gameSubscriptions_.emplace_back(ContinueManager::onContinue, [this] {
    ++continues_;
    // A continue takes back an earlier confirmation, so GameOverConfirmed speaks of the latest
    // game over only.
    gameOverConfirmed_ = false;
    Event("continue");
  });
  gameSubscriptions_.emplace_back(ContinueManager::onGameOverConfirmed, [this] {
    gameOverConfirmed_ = true;
    Event("gameOverConfirmed");
  });
  gameSubscriptions_.emplace_back(Stepdash::HapticFeedbackManager::onHapticFeedback,
                                  [this](Stepdash::EHapticFeedbackType type) {
                                    json line = Line("haptic");
                                    line["type"] = Stepdash::HapticFeedbackTypeName(type);
                                    Write(line);
                                  });
  // The crown's new wearer (null: nobody leads any more).
  gameSubscriptions_.emplace_back(Stepdash::FirstPlayerMarkerManager::onAnchorChange, [this] {
    // The handler gets no anchor from the event, so it reads the current one from the manager. The
    // manager, the anchor, its player and the player's character may each be null, and all of
    // these are written as a null racer.
    const Stepdash::FirstPlayerMarkerManager* manager =
        Stepdash::FirstPlayerMarkerManager::Instance();
    const Stepdash::FirstPlaceMarkerAnchor* anchor = manager ? manager->CurrentAnchor() : nullptr;
    const Stepdash::Player* player = anchor ? anchor->player.Get() : nullptr;
    json line = Line("crown");
    if (player && player->character.Get()) {
      line["racer"] = NameOf(player->character.Get());
    } else {
      line["racer"] = nullptr;
    }
    Write(line);
  });
  // Looks again for racers at this point. Those found at load are skipped as known, so nobody is
  // subscribed to twice or named anew.
  gameSubscriptions_.emplace_back(Stepdash::PlayerManager::onSetMainPlayer,
                                  [this](Stepdash::Player*) { Discover(); });
  gameSubscriptions_.emplace_back(Stepdash::Character_Boost::onBoost,
                                  [this](Stepdash::Character* c, float speedScale, float duration) {
                                    json line = Line("boost");
                                    line["racer"] = NameOf(c);
                                    line["speedScale"] = speedScale;
                                    line["duration"] = duration;
                                    Write(line);
                                  });
  gameSubscriptions_.emplace_back(Stepdash::Character_LevelOfDetail::onSwitch,
                                  [this](Stepdash::Character* c, bool simplified) {
                                    json line = Line("levelOfDetail");
                                    line["racer"] = NameOf(c);
                                    line["simplified"] = simplified;
                                    Write(line);
                                  });
  // A push renewed on every step of one contact is one event.
  gameSubscriptions_.emplace_back(
      Stepdash::PushCharacterTrigger::onPush,
      [this](Stepdash::Character* pusher, Stepdash::Character* target, bool fresh) {
        // Renewals of a push still going on arrive with fresh false and write nothing.
        if (!fresh) return;
        json line = Line("push");
        line["pusher"] = NameOf(pusher);
        line["target"] = NameOf(target);
        Write(line);
      });
  gameSubscriptions_.emplace_back(
      VodUduzi::MoneyManager::onMoneyAdd, [this](const std::string& wallet, int amount) {
        const VodUduzi::MoneyManager* money = VodUduzi::MoneyManager::Instance();
        json line = Line("money");
        line["wallet"] = wallet;
        line["amount"] = amount;
        // The balance the manager holds when the event arrives, beside the amount just added; 0 if
        // there is no manager.
        line["total"] = money ? money->GetMoney(wallet) : 0;
        Write(line);
        // Sums are kept per wallet name, whether or not a trace is written. The first amount makes
        // the entry and later ones add to it: 5 and then 3 leave one entry of 8.
        bool counted = false;
        for (auto& [name, sum] : earned_) {
          if (name != wallet) continue;
          sum += amount;
          counted = true;
        }
        if (!counted) earned_.emplace_back(wallet, amount);
      });
}

RaceWatcher::~RaceWatcher() { Release(); }

// Drops the game-wide listeners first, then those on the racers. The destructor calls this too;
// after an earlier call it finds both lists empty.
void RaceWatcher::Release() {
  gameSubscriptions_.clear();
  ForgetRacers();
}

void RaceWatcher::ForgetRacers() {
  for (Racer& r : racers_) {
    Stepdash::Character* c = r.character.Get();
    if (!c) continue;
    c->onCharacterKilled.Unsubscribe(r.killToken);
    c->onCharacterReachedLevelEnd.Unsubscribe(r.endToken);
    // The sensor, the ranking and the opponent's driver have handles of their own, since each may
    // be missing or gone while the character is still there. A token is only used with the object
    // that gave it.
    if (Stepdash::CharacterBody_GroundSensor* s = r.sensor.Get())
      s->onChangeStep.Unsubscribe(r.stepToken);
    if (Stepdash::Placement* p = r.placement.Get()) {
      p->onPlacementValueChange.Unsubscribe(r.rankToken);
      p->onSecurePlacementValueChange.Unsubscribe(r.settledToken);
    }
    if (Stepdash::IAPlayer* ia = r.ia.Get()) ia->onGoForTheJump.Unsubscribe(r.jumpToken);
  }
  racers_.clear();
  // With the counts back at 0 the next racers are "Player" and "Opponent 1" again. The sums
  // earned, the continues and the confirmation are kept, as they belong to the race and not to its
  // racers.
  humans_ = 0;
  opponents_ = 0;
}

json RaceWatcher::Report() const {
  json out = json::array();
  Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
  for (const Racer& r : racers_) {
    const Stepdash::Character* c = r.character.Get();
    // A racer whose character is gone has no entry, so the array can be shorter than racers_.
    if (!c) continue;
    // The progress the ranking ranks by.
    const Stepdash::Placement* placement = r.placement.Get();
    const Stepdash::CharacterBody_GroundSensor* sensor = r.sensor.Get();
    // Without a ranking the ground sensor's own progress stands in, and without either it is 0.
    const float progress = placement ? placement->EvaluatePlacementProgressionValue()
                                     : (sensor ? sensor->Progress() : 0.0f);
    const Stepdash::Player* player = c->player.Get();
    const Stepdash::Username* username = player ? player->username.Get() : nullptr;
    const Stepdash::CharacterColors* colors = c->colors.Get();
    // Progress is rounded to three decimals to keep the report short: 12.34567 becomes 12.346. The
    // rank is 0 for a racer without one, the display name is empty without a username, and a racer
    // without colours is reported as white.
    out.push_back({{"name", r.name},
                   {"displayName", username ? username->Value() : std::string()},
                   {"isMainPlayer", manager && manager->IsMainPlayer(c->player.Get())},
                   {"rank", RankOf(c->player.Get())},
                   {"progress", std::round(progress * 1000.0) / 1000.0},
                   {"alive", c->isAlive},
                   {"finished", c->hasReachedLevelEnd},
                   {"skin", SkinOf(*c)},
                   {"hudColor", HexColor(colors ? colors->HUDColor() : engine::Color::white())}});
  }
  return out;
}

int RaceWatcher::Earned(const std::string& wallet) const {
  for (const auto& [name, sum] : earned_) {
    if (name == wallet) return sum;
  }
  // A wallet that nothing was added to has no entry, which counts as 0.
  return 0;
}

bool RaceWatcher::OpponentsDone() const {
  const Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
  for (const Racer& r : racers_) {
    const Stepdash::Character* c = r.character.Get();
    // A racer that is gone no longer holds up the race. Without a manager no one can be told to be
    // the main player, so every racer still there is counted as an opponent.
    if (!c || (manager && manager->IsMainPlayer(c->player.Get()))) continue;
    if (c->isAlive && !c->hasReachedLevelEnd) return false;
  }
  // Also reached when no racer has been seen yet, so ask only after the racers were discovered.
  return true;
}

json RaceWatcher::Line(const char* event) const {
  // Starts every trace line with the same three fields. The ordered JSON type keeps them in front
  // and the handler's own fields behind them in the order they are added. The time is rounded to
  // milliseconds: 1.23456 is written as 1.235.
  return json{{"t", std::round(engine::Time::time() * 1000.0) / 1000.0},
              {"frame", engine::Time::frameCount()},
              {"event", event}};
}

void RaceWatcher::Write(const json& line) {
  // Dumping without an indent keeps each event on a single line, which the one-event-per-line
  // format relies on.
  if (trace_) *trace_ << line.dump() << "\n";
}

void RaceWatcher::Event(const char* event) { Write(Line(event)); }

std::string RaceWatcher::NameOf(const Stepdash::Character* character) const {
  for (const Racer& r : racers_) {
    if (r.character.Get() == character) return r.name;
  }
  // Stands for a character that Discover has not met, so an event about it is still written.
  return "Unknown";
}

// The guard that lets Discover run any number of times: a character already listed is not watched
// again.
bool RaceWatcher::Known(const Stepdash::Character* character) const {
  for (const Racer& r : racers_) {
    if (r.character.Get() == character) return true;
  }
  return false;
}

void RaceWatcher::Discover() {
  std::vector<Stepdash::Character*> found;
  // Names are given in the order this search returns the characters, since Watch numbers them as
  // they come.
  engine::FindObjectsOfType(found);
  for (Stepdash::Character* c : found) {
    if (!Known(c)) Watch(c);
  }
}

void RaceWatcher::Watch(Stepdash::Character* c) {
  Racer r;
  // The name of the game object decides: one containing "Human" is a human racer, any other is an
  // opponent. Renaming those objects changes the trace.
  const bool human = c->gameObject()->name().find("Human") != std::string::npos;
  // The first human is plain "Player". For the second, humans_ has already been raised to 2 when
  // it is read, which gives "Player 2". Opponents are raised before reading, so they start at 1.
  r.name = human ? (humans_++ == 0 ? std::string("Player") : "Player " + std::to_string(humans_))
                 : "Opponent " + std::to_string(++opponents_);
  r.character = c;
  // The handlers below hold their own copy of the name: r is moved into racers_ at the end, and
  // entries move again as that vector grows, so a reference into it would not last.
  const std::string name = r.name;
  r.killToken = c->onCharacterKilled.Subscribe([this, name] {
    json line = Line("kill");
    line["racer"] = name;
    Write(line);
  });
  r.endToken = c->onCharacterReachedLevelEnd.Subscribe([this, name] {
    json line = Line("reachLevelEnd");
    line["racer"] = name;
    Write(line);
  });
  Stepdash::CharacterBody* body = c->body.Get();
  // The sensor hangs off the body, and either may be null. The racer is then watched without
  // changeStep lines, and its stepToken stays 0.
  if (Stepdash::CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr) {
    r.sensor = sensor;
    r.stepToken = sensor->onChangeStep.Subscribe(
        [this, name](Stepdash::Step* from, Stepdash::Step* to, bool wasInTheAir, bool isInTheAir) {
          json line = Line("changeStep");
          line["racer"] = name;
          // Either step may be null, and is then written as null.
          line["from"] = StepIndex(from);
          line["to"] = StepIndex(to);
          line["wasInTheAir"] = wasInTheAir;
          line["isInTheAir"] = isInTheAir;
          Write(line);
        });
  }
  Stepdash::Player* player = c->player.Get();
  if (Stepdash::Placement* placement = player ? player->placement.Get() : nullptr) {
    r.placement = placement;
    // The event carries only the old rank, so the new one is read from the placement that raised
    // it.
    r.rankToken =
        placement->onPlacementValueChange.Subscribe([this, name, placement](int previous) {
          json line = Line("rank");
          line["racer"] = name;
          line["old"] = previous;
          line["new"] = placement->Value();
          Write(line);
        });
    // This event carries both values, the new one first, so neither needs to be read back.
    r.settledToken =
        placement->onSecurePlacementValueChange.Subscribe([this, name](int now, int before) {
          json line = Line("settledRank");
          line["racer"] = name;
          line["old"] = before;
          line["new"] = now;
          Write(line);
        });
  }
  // Only a player with this component can write jump lines; for others the handle stays empty and
  // ForgetRacers passes over it.
  if (Stepdash::IAPlayer* ia = player ? player->GetComponent<Stepdash::IAPlayer>() : nullptr) {
    r.ia = ia;
    r.jumpToken = ia->onGoForTheJump.Subscribe([this, name](int startStepIndex, int endStepIndex) {
      json line = Line("jump");
      line["racer"] = name;
      line["startStepIndex"] = startStepIndex;
      line["endStepIndex"] = endStepIndex;
      Write(line);
    });
  }
  // Entered last, once all tokens are filled in. From here on Known and NameOf find the racer.
  racers_.push_back(std::move(r));
}

}  // namespace harness
