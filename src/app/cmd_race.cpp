#include <CLI/CLI.hpp>
#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "app/commands.h"
#include "app/game_mode_run.h"
#include "app/interface_run.h"
#include "app/language_run.h"
#include "app/services_run.h"
#include "characters/character.h"
#include "characters/character_input.h"
#include "characters/character_level_of_detail.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/vector2.h"
#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "harness/autopilot.h"
#include "harness/autopilot_trace.h"
#include "harness/game_mode_selection.h"
#include "harness/headless_session.h"
#include "harness/offer_answerer.h"
#include "harness/pose_hash.h"
#include "harness/race_watcher.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;
using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;

// Every frame of a headless race is this long, so a seed and a stick give
// the same run on every machine.
constexpr float kFrameTime = 0.02f;

struct Options {
  bool headless = false;
  std::optional<int> level;
  double maxSeconds = 300;
  std::optional<int> seed;
  std::optional<engine::Vector2> stick;
  std::optional<std::string> reportPath;
  std::optional<std::string> tracePath;
  std::optional<std::string> audioOutPath;
  std::optional<std::string> uiTreePath;
  // Fingers: the bot's, or touches replayed from a file.
  bool autopilot = false;
  // Whether the bot finger takes the marked shortcuts (it does unless told).
  std::optional<bool> autopilotLinks;
  std::optional<std::string> inputPath;
  std::optional<double> dpi;
  // The human racer never gets its go signal; the race is the opponents'.
  bool opponentsOnly = false;
  // Far opponents run on their root body alone (they do unless told).
  std::optional<bool> levelOfDetail;
  // How the bot answers the continue and skip offers (by taps on their buttons).
  harness::ContinueAnswer continueAnswer = harness::ContinueAnswer::Accept;
  harness::SkipAnswer skipAnswer = harness::SkipAnswer::Never;
  // The running hash of every racer's pose, each simulated second.
  bool hash = false;
  // The game mode, chosen on the cover before the race.
  std::optional<std::string> mode;
  std::optional<std::string> language;
  ServicesOptions services;
};

// "X,Y", each from -100 to 100 ("-0.3,0.7" too).
bool ParseStick(const std::string& text, engine::Vector2* stick) {
  const size_t comma = text.find(',');
  double x = 0;
  double y = 0;
  if (comma == std::string::npos || !ParseDouble(text.substr(0, comma), &x) ||
      !ParseDouble(text.substr(comma + 1), &y) || std::fabs(x) > 100 || std::fabs(y) > 100) {
    return false;
  }
  *stick = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

void Declare(CLI::App& command, Options& o) {
  flags::Switch(command, "--headless", o.headless, "without a window (the only way for now)");
  flags::Int(command, "--level", o.level, 1, INT_MAX,
             "a level select: play level N, which becomes the stored one");
  flags::Number(command, "--max-seconds", o.maxSeconds, 0.02, 1e6,
                "simulated seconds before the race is called (300)");
  flags::Int(command, "--seed", o.seed, INT_MIN, INT_MAX,
             "fix what the game draws after laying out the course");
  flags::Custom(
      command, "--stick", "X,Y", "X,Y (two numbers from -100 to 100)",
      [&o](const std::string& text) {
        engine::Vector2 stick;
        if (!ParseStick(text, &stick)) return false;
        o.stick = stick;
        return true;
      },
      "hold the player's stick at X,Y the whole race");
  flags::Switch(command, "--autopilot", o.autopilot,
                "the bot finger plays through the touch pipeline");
  flags::OnOff(command, "--autopilot-links", o.autopilotLinks,
               "whether the bot finger takes the shortcuts marked on the stairs (on)");
  flags::Text(command, "--input", o.inputPath, "FILE",
              "replay the scripted touches and named taps of FILE");
  flags::Switch(command, "--opponents-only", o.opponentsOnly,
                "the player never starts; the race ends when the opponents are done");
  flags::OnOff(command, "--level-of-detail", o.levelOfDetail,
               "whether opponents far from the player run on their root body alone (on)");
  flags::Number(command, "--dpi", o.dpi, 1, 2000, "the screen density the fingers measure by");
  flags::Custom(
      command, "--continue", "ANSWER", "accept, decline or ignore",
      [&o](const std::string& text) {
        if (text == "accept")
          o.continueAnswer = harness::ContinueAnswer::Accept;
        else if (text == "decline")
          o.continueAnswer = harness::ContinueAnswer::Decline;
        else if (text == "ignore")
          o.continueAnswer = harness::ContinueAnswer::Ignore;
        else
          return false;
        return true;
      },
      "after a fall, tap the continue button (accept, the default), \"No thanks\" (decline), or "
      "let the countdown run out (ignore)");
  flags::Custom(
      command, "--skip", "ANSWER", "never or always",
      [&o](const std::string& text) {
        if (text == "never")
          o.skipAnswer = harness::SkipAnswer::Never;
        else if (text == "always")
          o.skipAnswer = harness::SkipAnswer::Always;
        else
          return false;
        return true;
      },
      "tap the play screen's skip offer once it shows (always) or leave it (never, the default)");
  DeclareGameMode(command, o.mode);
  DeclareLanguage(command, o.language);
  flags::Text(command, "--report", o.reportPath, "FILE",
              "write the JSON report to FILE instead of stdout");
  flags::Text(command, "--trace", o.tracePath, "FILE",
              "write the race's events to FILE, one JSON line each");
  flags::Switch(command, "--hash", o.hash,
                "add poseHashes to the report: the running hash of every racer's pose at the end "
                "of each simulated second (what the golden determinism test checks)");
  flags::Text(command, "--audio-out", o.audioOutPath, "FILE",
              "write what the race played to FILE (16-bit mono WAV)");
  DeclareUiTree(command, o.uiTreePath);
  DeclareServices(command, o.services);
}

// The rules between flags, checked before anything is set up.
void Check(const Options& o) {
  if (!o.headless) throw UsageError("race runs only with --headless for now");
  if (o.autopilot && o.inputPath)
    throw UsageError("--autopilot and --input both drive the finger; choose one");
  if (o.autopilotLinks && !o.autopilot) throw UsageError("--autopilot-links needs --autopilot");
  CheckGameMode(o.mode);
  CheckLanguage(o.language);
  if (o.opponentsOnly && (o.autopilot || o.inputPath || o.stick)) {
    throw UsageError(
        "--opponents-only gives the human racer no input; drop --stick, --autopilot and --input");
  }
}

Stepdash::Character_Input* MainInput() {
  Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
  Stepdash::Player* player = manager ? manager->MainPlayer() : nullptr;
  Stepdash::Character* character = player ? player->character.Get() : nullptr;
  return character ? character->input.Get() : nullptr;
}

// The offers are answered by the bot's finger unless a script or nobody plays.
bool AnswersOffers(const Options& options) { return !options.inputPath && !options.opponentsOnly; }

bool HasFingers(const Options& options) {
  return options.autopilot || options.inputPath.has_value() || AnswersOffers(options);
}

harness::SessionOptions SessionFor(const Options& options) {
  harness::SessionOptions session;
  session.store = harness::StoreUse::DataDirectory;
  // A level select: the chosen level becomes the stored one, as in the game.
  session.storedLevel = options.level;
  session.reseed = options.seed;
  // Touches go through the platform step of each frame, as on a phone.
  session.fingers = HasFingers(options);
  if (session.fingers) session.dpi = static_cast<float>(options.dpi.value_or(0));
  return session;
}

// The race's own time is the wall clock too, so the services' delays and
// the SDK's durations follow the simulated frames, the same on every run.
engine::ManualClock& RaceClock() {
  static engine::ManualClock clock;
  return clock;
}

void RaceFrame() {
  RaceClock().Advance(kFrameTime);
  engine::Engine::Frame(kFrameTime);
}

// Loads the race scene; with a mode, runs its first load and taps the
// mode's toggle, whose change reloads the scene at the end of the next frame:
// the race is played in the new one.
void LoadRace(const Options& options, harness::RaceWatcher& watcher) {
  Stepdash::Character_LevelOfDetail::switchedOn = options.levelOfDetail.value_or(true);
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  if (!options.mode) return;
  RaceFrame();
  if (!harness::SelectGameMode(*options.mode)) return;
  RaceFrame();
  watcher.ForgetRacers();
}

// Runs the loaded scene's first frame, which loads the play; a finger taps
// the cover itself, else the race taps the screen button.
void StartRace(const Options& options, std::ostream* trace) {
  if (options.autopilot)
    harness::AutopilotFinger::Install(false)->takeJumpLinks = options.autopilotLinks.value_or(true);
  if (AnswersOffers(options))
    harness::OfferAnswerer::Install(options.continueAnswer, options.skipAnswer);
  if (trace && HasFingers(options)) harness::RaceInputTrace::Install(trace);

  RaceFrame();
  if (options.autopilot || options.inputPath) return;
  if (GameFramework::GameScreenButton* button = GameFramework::GameScreenButton::Instance()) {
    button->OnPointerDown();
    button->OnPointerUp();
  } else {
    engine::Log::Warning("RunRace : Tap : the race scene has no screen button");
  }
}

// The human racer's stick for the coming frame: held still for an
// opponents' race, held at --stick when one was given.
void HoldStick(const Options& options) {
  Stepdash::Character_Input* input = MainInput();
  if (!input) return;
  if (options.opponentsOnly) {
    input->stick = engine::Vector2::zero();
    input->hasBeenUsed = false;
  }
  if (options.stick) {
    input->stick = *options.stick;
    input->hasBeenUsed = true;
  }
}

// How the race ended after the frame just run, or null while it goes on.
const char* Ending(const Options& options, const harness::RaceWatcher& watcher) {
  const Game* game = Game::Instance();
  if (game && game->IsLevelCompleted()) return "LevelCompleted";
  // A game over is the end only once it is final: the continue offer comes first.
  if (game && game->IsGameOver() &&
      (watcher.GameOverConfirmed() || !GameFramework::SimpleGame::ContinueManager::Instance()))
    return "GameOver";
  // Nobody would end an opponents' race: it ends when they are done.
  if (options.opponentsOnly && watcher.OpponentsDone()) return "OpponentsDone";
  return nullptr;
}

// Plays the race to its end or the time limit and gives its report.
json PlayRace(const Options& options, harness::RaceWatcher& watcher, std::ostream* trace) {
  StartRace(options, trace);
  const int playedLevel = LevelManager::Level();
  int64_t frames = 1;
  const char* result = "TimeLimit";
  const int64_t maxFrames = static_cast<int64_t>(std::llround(options.maxSeconds / kFrameTime));
  const int64_t framesPerSecond = std::llround(1.0 / kFrameTime);
  harness::PoseHash poses;
  json poseHashes = json::array();
  while (frames < maxFrames) {
    HoldStick(options);
    RaceFrame();
    ++frames;
    if (options.hash && frames % framesPerSecond == 0) {
      poses.AddRacerPoses();
      poseHashes.push_back(poses.Hex());
    }
    if (const char* ending = Ending(options, watcher)) {
      result = ending;
      break;
    }
  }

  json report;
  report["level"] = playedLevel;
  report["mode"] = GameModeName();
  report["result"] = result;
  report["simulatedSeconds"] =
      std::round(static_cast<double>(frames) * kFrameTime * 1000.0) / 1000.0;
  report["frames"] = frames;
  report["storedLevel"] = LevelManager::Level();
  report["racers"] = watcher.Report();
  report["coinsEarned"] = watcher.Earned("Coin");
  report["crownsEarned"] = watcher.Earned("Crown");
  report["continues"] = watcher.Continues();
  if (options.hash) report["poseHashes"] = std::move(poseHashes);
  AddScores(report);
  watcher.Release();
  return report;
}

int WriteReport(const Options& options, const json& report, CommandIo& io) {
  if (!options.reportPath) {
    io.out << report.dump() << "\n";
    return 0;
  }
  std::ofstream out(*options.reportPath);
  if (out) {
    out << report.dump() << "\n";
    out.close();
  }
  // Checked after the close too: a full disk fails only when the bytes go out.
  if (!out) {
    io.err << "stepdash: race: cannot write the report to '" << *options.reportPath << "'\n";
    return 1;
  }
  return 0;
}

int RunRace(const Options& options, CommandIo& io) {
  Check(options);

  std::ofstream traceFile;
  if (options.tracePath) {
    traceFile.open(*options.tracePath);
    if (!traceFile) {
      io.err << "stepdash: race: cannot write the trace to '" << *options.tracePath << "'\n";
      return 1;
    }
  }
  std::ostream* trace = options.tracePath ? &traceFile : nullptr;

  ScopedErrorLog errorLog(io.err);
  json report;
  bool storeSaved = true;
  bool audioSaved = true;
  int interfaceStatus = 0;
  {
    // Outlives the session, so the SDK's objects are gone before its state is reset.
    ServicesRun services;
    const harness::HeadlessSession session(SessionFor(options));
    if (std::string error; !services.Start(options.services, &error)) {
      io.err << "stepdash: race: --services: " << error << "\n";
      return 2;
    }
    UseLanguageForRun(options.language);
    RaceClock().Set(0);
    engine::Time::SetClock(&RaceClock());
    if (options.inputPath && !LoadInputScript("race", *options.inputPath, io)) return 2;
    if (options.audioOutPath) engine::Audio::StartCapture();
    // The watcher hears the race's events before the scene's own listeners.
    harness::RaceWatcher watcher(trace);
    LoadRace(options, watcher);
    report = PlayRace(options, watcher, trace);
    interfaceStatus = FinishInterface("race", options.uiTreePath, io);
    if (options.audioOutPath) {
      std::string error;
      if (!engine::Audio::WriteCapture(*options.audioOutPath, &error)) {
        io.err << "stepdash: race: --audio-out: " << error << "\n";
        audioSaved = false;
      }
    }
    if (!SaveStore(io, "race")) storeSaved = false;
  }
  int code = WriteReport(options, report, io);
  if (traceFile.is_open()) {
    traceFile.close();
    if (!traceFile) {
      io.err << "stepdash: race: cannot write the trace to '" << *options.tracePath << "'\n";
      code = 1;
    }
  }
  return storeSaved && audioSaved && interfaceStatus == 0 ? code : 1;
}

}  // namespace

CommandRun DeclareRace(CLI::App& command) {
  auto options = std::make_shared<Options>();
  Declare(command, *options);
  return [options](CommandIo& io) { return RunRace(*options, io); };
}

}  // namespace app
