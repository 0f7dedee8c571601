#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot.h"
#include "app/autopilot_trace.h"
#include "app/commands.h"
#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_boost.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/push_character_trigger.h"
#include "course/step.h"
#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/math/vector2.h"
#include "engine/platform/paths.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "racers/ia_player.h"
#include "scenes/race_scene.h"
#include "standings/placement.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/solo_game_mode.h"
#include "standings/vs_game_mode.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;
using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;

// Every frame of a headless race is this long, so a seed and a stick give
// the same run on every machine.
constexpr float kFrameTime = 0.02f;

struct Options {
  std::optional<int> level;
  double maxSeconds = 300;
  std::optional<int> seed;
  std::optional<engine::Vector2> stick;
  std::optional<std::string> reportPath;
  std::optional<std::string> tracePath;
  // Fingers: the bot's, or touches replayed from a file.
  bool autopilot = false;
  std::optional<std::string> inputPath;
  float dpi = 0;
  // The human racer never gets its go signal; the race is the opponents'.
  bool opponentsOnly = false;
};

engine::Vector2 ParseStick(const std::string& text) {
  const size_t comma = text.find(',');
  double x = 0;
  double y = 0;
  if (comma == std::string::npos || !ParseDouble(text.substr(0, comma), &x) ||
      !ParseDouble(text.substr(comma + 1), &y) || std::fabs(x) > 100 || std::fabs(y) > 100) {
    throw UsageError("--stick takes X,Y (two numbers from -100 to 100), not '" + text + "'");
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

Options Parse(Args& args) {
  if (!args.TakeFlag("--headless")) throw UsageError("race runs only with --headless for now");
  Options o;
  o.level = args.TakeInt("--level", 1, INT_MAX);
  if (auto seconds = args.TakeDouble("--max-seconds", 0.02, 1e6)) o.maxSeconds = *seconds;
  o.seed = args.TakeInt("--seed", INT_MIN, INT_MAX);
  if (auto stick = args.TakeValue("--stick")) o.stick = ParseStick(*stick);
  o.reportPath = args.TakeValue("--report");
  o.tracePath = args.TakeValue("--trace");
  o.autopilot = args.TakeFlag("--autopilot");
  o.inputPath = args.TakeValue("--input");
  if (auto dpi = args.TakeDouble("--dpi", 1, 2000)) o.dpi = static_cast<float>(*dpi);
  if (o.inputPath && o.inputPath->empty()) throw UsageError("--input needs a file");
  if (o.autopilot && o.inputPath) throw UsageError("--autopilot and --input both drive the finger; choose one");
  o.opponentsOnly = args.TakeFlag("--opponents-only");
  if (o.opponentsOnly && (o.autopilot || o.inputPath || o.stick)) {
    throw UsageError("--opponents-only gives the human racer no input; drop --stick, --autopilot and --input");
  }
  if (o.reportPath && o.reportPath->empty()) throw UsageError("--report needs a file");
  if (o.tracePath && o.tracePath->empty()) throw UsageError("--trace needs a file");
  args.Finish();
  return o;
}

template <class T>
void FindAllInScene(std::vector<T*>& out) {
  for (const auto& object : engine::Scene::Active().objects()) {
    if (object->isDestroyed()) continue;
    if (T* found = object->GetComponent<T>()) out.push_back(found);
  }
}

// 1 is the leader; 0 before the first ranking or for a racer without one.
int RankOf(const Stepdash::Player* player) {
  const Stepdash::Placement* placement = player ? player->placement.Get() : nullptr;
  return placement ? placement->Value() : 0;
}

json StepIndex(const Stepdash::Step* step) { return step ? json(step->stepIndex) : json(nullptr); }

// Follows one race: names the racers as they appear and writes the trace.
// Racer events are held by handle and token, not by Subscription, since a
// racer may be gone (a versus continue) before the race ends.
class RaceWatcher {
 public:
  explicit RaceWatcher(std::ostream* trace) : trace_(trace) {
    gameSubscriptions_.emplace_back(Game::onLoadGame, [this] {
      Event("load");
      Discover();
    });
    gameSubscriptions_.emplace_back(Game::onGameStart, [this] { Event("gameStart"); });
    gameSubscriptions_.emplace_back(Game::onGameOver, [this] { Event("gameOver"); });
    gameSubscriptions_.emplace_back(Game::onLevelCompleted, [this] { Event("levelCompleted"); });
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
    // A push renewed on every step of one contact is one event.
    gameSubscriptions_.emplace_back(Stepdash::PushCharacterTrigger::onPush,
                                    [this](Stepdash::Character* pusher, Stepdash::Character* target, bool fresh) {
                                      if (!fresh) return;
                                      json line = Line("push");
                                      line["pusher"] = NameOf(pusher);
                                      line["target"] = NameOf(target);
                                      Write(line);
                                    });
    gameSubscriptions_.emplace_back(VodUduzi::MoneyManager::onMoneyAdd, [this](const std::string& wallet, int amount) {
      const VodUduzi::MoneyManager* money = VodUduzi::MoneyManager::Instance();
      json line = Line("money");
      line["wallet"] = wallet;
      line["amount"] = amount;
      line["total"] = money ? money->GetMoney(wallet) : 0;
      Write(line);
    });
  }
  RaceWatcher(const RaceWatcher&) = delete;
  RaceWatcher& operator=(const RaceWatcher&) = delete;
  ~RaceWatcher() { Release(); }

  /// Drops every listener (before the scene goes).
  void Release() {
    gameSubscriptions_.clear();
    for (Racer& r : racers_) {
      Stepdash::Character* c = r.character.Get();
      if (!c) continue;
      c->onCharacterKilled.Unsubscribe(r.killToken);
      c->onCharacterReachedLevelEnd.Unsubscribe(r.endToken);
      if (Stepdash::CharacterBody_GroundSensor* s = r.sensor.Get()) s->onChangeStep.Unsubscribe(r.stepToken);
      if (Stepdash::Placement* p = r.placement.Get()) p->onPlacementValueChange.Unsubscribe(r.rankToken);
      if (Stepdash::IAPlayer* ia = r.ia.Get()) ia->onGoForTheJump.Unsubscribe(r.jumpToken);
    }
    racers_.clear();
  }

  json Report() const {
    json out = json::array();
    Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
    for (const Racer& r : racers_) {
      const Stepdash::Character* c = r.character.Get();
      if (!c) continue;
      // The progress the ranking ranks by.
      const Stepdash::Placement* placement = r.placement.Get();
      const Stepdash::CharacterBody_GroundSensor* sensor = r.sensor.Get();
      const float progress = placement ? placement->EvaluatePlacementProgressionValue()
                                       : (sensor ? sensor->Progress() : 0.0f);
      out.push_back({{"name", r.name},
                     {"isMainPlayer", manager && manager->IsMainPlayer(c->player.Get())},
                     {"rank", RankOf(c->player.Get())},
                     {"progress", std::round(progress * 1000.0) / 1000.0},
                     {"alive", c->isAlive},
                     {"finished", c->hasReachedLevelEnd}});
    }
    return out;
  }

 private:
  struct Racer {
    std::string name;
    engine::Ref<Stepdash::Character> character;
    engine::Ref<Stepdash::CharacterBody_GroundSensor> sensor;
    engine::Event<>::Token killToken = 0;
    engine::Event<>::Token endToken = 0;
    uint64_t stepToken = 0;
    engine::Ref<Stepdash::Placement> placement;
    uint64_t rankToken = 0;
    engine::Ref<Stepdash::IAPlayer> ia;
    uint64_t jumpToken = 0;
  };

  json Line(const char* event) const {
    return json{{"t", std::round(engine::Time::time() * 1000.0) / 1000.0},
                {"frame", engine::Time::frameCount()},
                {"event", event}};
  }
  void Write(const json& line) {
    if (trace_) *trace_ << line.dump() << "\n";
  }
  void Event(const char* event) { Write(Line(event)); }

  std::string NameOf(const Stepdash::Character* character) const {
    for (const Racer& r : racers_) {
      if (r.character.Get() == character) return r.name;
    }
    return "Unknown";
  }

  bool Known(const Stepdash::Character* character) const {
    for (const Racer& r : racers_) {
      if (r.character.Get() == character) return true;
    }
    return false;
  }

  void Discover() {
    std::vector<Stepdash::Character*> found;
    FindAllInScene(found);
    for (Stepdash::Character* c : found) {
      if (Known(c)) continue;
      Racer r;
      const bool human = c->gameObject()->name().find("Human") != std::string::npos;
      r.name = human ? (humans_++ == 0 ? std::string("Player") : "Player " + std::to_string(humans_))
                     : "Opponent " + std::to_string(++opponents_);
      r.character = c;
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
      if (Stepdash::CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr) {
        r.sensor = sensor;
        r.stepToken = sensor->onChangeStep.Subscribe(
            [this, name](Stepdash::Step* from, Stepdash::Step* to, bool wasInTheAir, bool isInTheAir) {
              json line = Line("changeStep");
              line["racer"] = name;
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
        r.rankToken = placement->onPlacementValueChange.Subscribe([this, name, placement](int previous) {
          json line = Line("rank");
          line["racer"] = name;
          line["old"] = previous;
          line["new"] = placement->Value();
          Write(line);
        });
      }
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
      racers_.push_back(std::move(r));
    }
  }

 public:
  /// No opponent is still on its way: each has finished or died.
  bool OpponentsDone() const {
    const Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
    for (const Racer& r : racers_) {
      const Stepdash::Character* c = r.character.Get();
      if (!c || (manager && manager->IsMainPlayer(c->player.Get()))) continue;
      if (c->isAlive && !c->hasReachedLevelEnd) return false;
    }
    return true;
  }

 private:

  std::ostream* trace_;
  std::vector<engine::Subscription> gameSubscriptions_;
  std::vector<Racer> racers_;
  int humans_ = 0;
  int opponents_ = 0;
};

Stepdash::Character_Input* MainInput() {
  Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
  Stepdash::Player* player = manager ? manager->MainPlayer() : nullptr;
  Stepdash::Character* character = player ? player->character.Get() : nullptr;
  return character ? character->input.Get() : nullptr;
}

const char* ModeName() {
  if (Stepdash::VSGameMode::Instance()) return "VS";
  if (Stepdash::SoloGameMode::Instance()) return "Solo";
  return "None";
}

}  // namespace

int RunRace(Args& args, CommandIo& io) {
  const Options options = Parse(args);

  std::ofstream traceFile;
  if (options.tracePath) {
    traceFile.open(*options.tracePath);
    if (!traceFile) {
      io.err << "stepdash: race: cannot write the trace to '" << *options.tracePath << "'\n";
      return 1;
    }
  }

  ScopedErrorLog errorLog(io.err);
  engine::Paths::EnsureDataDirectory();
  // A level select: the chosen level becomes the stored one, as in the game.
  if (options.level) LevelManager::SetLevel(*options.level);
  if (options.seed) LevelManager::reseedOverride = *options.seed;

  engine::Engine::Reset();
  // Touches go through the platform step of each frame, as on a phone.
  const bool fingers = options.autopilot || options.inputPath;
  engine::HeadlessInputHost inputHost;
  if (fingers) {
    engine::InputFeed::Reset();
    engine::Screen::SetDpiOverride(options.dpi);
    engine::Engine::SetHost(&inputHost);
  }
  if (options.inputPath) {
    std::string error;
    if (!engine::ScriptedInput::Load(*options.inputPath, &error)) {
      // The message names the file and the entry at fault.
      io.err << "stepdash: race: --input: " << error << "\n";
      engine::Engine::SetHost(nullptr);
      return 2;
    }
  }
  int64_t frames = 0;
  json report;
  {
    RaceWatcher watcher(options.tracePath ? &traceFile : nullptr);
    scenes::RegisterRaceScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    if (options.autopilot) AutopilotFinger::Install(false);
    if (options.tracePath && fingers) RaceInputTrace::Install(&traceFile);
    const int playedLevel = LevelManager::Level();

    // The first frame loads the play; the tap then starts it.
    engine::Engine::Frame(kFrameTime);
    ++frames;
    if (fingers) {
      // The finger taps the cover itself.
    } else if (GameFramework::GameScreenButton* button = GameFramework::GameScreenButton::Instance()) {
      button->OnPointerDown();
      button->OnPointerUp();
    } else {
      engine::Log::Warning("RunRace : Tap : the race scene has no screen button");
    }

    const char* result = "TimeLimit";
    const int64_t maxFrames = static_cast<int64_t>(std::llround(options.maxSeconds / kFrameTime));
    while (frames < maxFrames) {
      if (options.opponentsOnly) {
        if (Stepdash::Character_Input* input = MainInput()) {
          input->stick = engine::Vector2::zero();
          input->hasBeenUsed = false;
        }
      }
      if (options.stick) {
        if (Stepdash::Character_Input* input = MainInput()) {
          input->stick = *options.stick;
          input->hasBeenUsed = true;
        }
      }
      engine::Engine::Frame(kFrameTime);
      ++frames;
      const Game* game = Game::Instance();
      if (game && game->IsLevelCompleted()) {
        result = "LevelCompleted";
        break;
      }
      if (game && game->IsGameOver()) {
        result = "GameOver";
        break;
      }
      // Nobody would end an opponents' race: it ends when they are done.
      if (options.opponentsOnly && watcher.OpponentsDone()) {
        result = "OpponentsDone";
        break;
      }
    }

    report["level"] = playedLevel;
    report["mode"] = ModeName();
    report["result"] = result;
    report["simulatedSeconds"] = std::round(static_cast<double>(frames) * kFrameTime * 1000.0) / 1000.0;
    report["frames"] = frames;
    report["storedLevel"] = LevelManager::Level();
    report["racers"] = watcher.Report();
    watcher.Release();
  }
  engine::Engine::Reset();
  if (fingers) {
    engine::ScriptedInput::Clear();
    engine::InputFeed::Reset();
    engine::Engine::SetHost(nullptr);
  }
  LevelManager::reseedOverride.reset();

  if (options.reportPath) {
    std::ofstream out(*options.reportPath);
    if (!out) {
      io.err << "stepdash: race: cannot write the report to '" << *options.reportPath << "'\n";
      return 1;
    }
    out << report.dump() << "\n";
  } else {
    io.out << report.dump() << "\n";
  }
  return 0;
}

}  // namespace app
