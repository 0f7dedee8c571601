#include <CLI/CLI.hpp>
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/commands.h"
#include "app/game_mode_run.h"
#include "app/interface_run.h"
#include "app/language_run.h"
#include "app/services_run.h"
#include "engine/audio/audio.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/vibration.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/window_host.h"
#include "game_flow/debug_manager.h"
#include "harness/autopilot.h"
#include "harness/game_mode_selection.h"
#include "harness/headless_session.h"
#include "presentation/comfort_options.h"
#include "scenes/race_scene.h"
#include "scenes/sdk_sample_scene.h"
#include "scenes/test_scene.h"

namespace app {
namespace {

struct PlayOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool headless = false;
  std::optional<int> frames;
  std::optional<double> fixedDt;
  std::optional<std::string> screenshot;
  bool stats = false;
  std::optional<double> dpi;
  std::string scene = scenes::kRaceSceneName;
  bool autopilot = false;
  // Whether the bot finger takes the marked shortcuts (it does unless told).
  std::optional<bool> autopilotLinks;
  std::optional<int> seed;
  std::optional<std::string> inputPath;
  std::optional<std::string> uiTreePath;
  bool reducedMotion = false;
  bool colourSafe = false;
  bool physicsChecks = false;
  ServicesOptions services;
  // The game mode, chosen on the cover once the scene has loaded.
  std::optional<std::string> mode;
  std::optional<std::string> language;
  // The game's debug overlay (the play time).
  bool debug = false;
  // The engine's debug panel (F3) open from the start, the SDK's with it.
  bool debugPanel = false;
};

void Declare(CLI::App& command, PlayOptions& o) {
  flags::Custom(
      command, "--window", "WxH", "WIDTHxHEIGHT from 64x64 to 8192x8192",
      [&o](const std::string& text) { return ParseSize(text, &o.width, &o.height); },
      "the window's size in pixels (540x960)");
  flags::Switch(command, "--fullscreen", o.fullscreen, "fill the screen");
  flags::Switch(command, "--reduced-motion", o.reducedMotion,
                "no camera shake and softer camera blends, for this run");
  flags::Switch(command, "--colour-safe", o.colourSafe,
                "racer colours that stay apart under colour-vision deficiencies, for this run");
  flags::Switch(command, "--headless", o.headless, "run without a window or a display");
  flags::Int(command, "--frames", o.frames, 1, 100000000, "stop after N frames");
  flags::Number(command, "--fixed-dt", o.fixedDt, 0.0001, 1.0,
                "every frame lasts X seconds (headless: 1/60)");
  flags::Text(command, "--screenshot", o.screenshot, "FILE.png",
              "write the last frame to FILE.png and exit");
  flags::Switch(command, "--stats", o.stats, "print draw calls and triangles per frame at exit");
  flags::Number(command, "--dpi", o.dpi, 1, 2000, "the screen density the game measures by");
  const std::string scenes = std::string(scenes::kRaceSceneName) + ", " + scenes::kTestSceneName +
                             " or " + scenes::kSdkSampleSceneName;
  flags::Custom(
      command, "--scene", "NAME", scenes,
      [&o](const std::string& text) {
        if (text != scenes::kRaceSceneName && text != scenes::kTestSceneName &&
            text != scenes::kSdkSampleSceneName)
          return false;
        o.scene = text;
        return true;
      },
      "the scene to open: " + scenes + " (" + scenes::kRaceSceneName + ")");
  flags::Switch(command, "--autopilot", o.autopilot, "a bot finger plays level after level");
  flags::OnOff(command, "--autopilot-links", o.autopilotLinks,
               "whether the bot finger takes the shortcuts marked on the stairs (on)");
  flags::Int(command, "--seed", o.seed, INT_MIN, INT_MAX,
             "fix what the game draws after laying out the course");
  flags::Text(command, "--input", o.inputPath, "FILE",
              "replay the scripted touches and named taps of FILE");
  DeclareUiTree(command, o.uiTreePath);
  flags::Switch(command, "--physics-checks", o.physicsChecks,
                "after every physics step and removal, check that no contact names a body "
                "outside the world; exit 1 if one did");
  DeclareGameMode(command, o.mode);
  DeclareLanguage(command, o.language);
  flags::Switch(command, "--debug", o.debug, "show the game's debug overlay (the play time)");
  flags::Switch(command, "--debug-panel", o.debugPanel,
                "open the engine's debug panel (F3) from the start, with the SDK's; a screenshot "
                "then shows the window as it is, panels included");
  DeclareServices(command, o.services);
}

// The check's verdict at the end of a run: a line on stdout, and status 1 on
// any fault (each was logged when it was found).
int FinishPhysicsChecks(bool on, int64_t frames, CommandIo& io) {
  if (!on) return 0;
  engine::PhysicsWorld::SetMembershipChecks(false);
  const int64_t faults = engine::PhysicsWorld::membershipFaults();
  io.out << "physics checks: " << faults << " contacts named a body outside the world, " << frames
         << " frames\n";
  return faults > 0 ? 1 : 0;
}

// The rules between flags, checked before anything is set up.
void Check(const PlayOptions& options) {
  if (options.autopilotLinks && !options.autopilot)
    throw UsageError("--autopilot-links needs --autopilot");
  CheckGameMode(options.mode);
  CheckLanguage(options.language);
  if (options.autopilot && options.scene != scenes::kRaceSceneName) {
    throw UsageError("--autopilot plays the race scene only");
  }
  if (options.mode && options.scene != scenes::kRaceSceneName)
    throw UsageError("--mode chooses among the race scene's modes only");
  if (options.screenshot && options.headless)
    throw UsageError("--screenshot needs a window; drop --headless");
  if (options.debugPanel && options.headless)
    throw UsageError("--debug-panel needs a window; drop --headless");
  if (options.autopilot && options.inputPath)
    throw UsageError("--autopilot and --input both drive the finger; choose one");
}

void PrintStats(std::ostream& out, int64_t frames, const engine::RenderStats& stats) {
  out << "stats: frames " << frames << ", draw calls per frame " << stats.drawCalls
      << ", triangles per frame " << stats.triangles << ", cameras " << stats.cameras << "\n";
}

int RunPlay(const PlayOptions& options, CommandIo& io) {
  Check(options);
  // The race keeps its level and settings in the store; without a data
  // directory it still runs, from memory. With a seed, what the game draws
  // after laying out the course repeats too, so a run with a fixed frame
  // time plays the same way every time.
  harness::SessionOptions setup;
  setup.store = harness::StoreUse::DataDirectory;
  setup.reseed = options.seed;
  setup.fingers = options.headless || options.inputPath.has_value();
  // A window plays through the real device (opened below); headless and
  // screenshot runs mix on the dummy one.
  setup.audio = options.headless || options.screenshot.has_value();
  if (options.dpi) setup.dpi = static_cast<float>(*options.dpi);
  // Outlives the session, so the SDK's objects are gone before its state is reset.
  ServicesRun services;
  harness::HeadlessSession session(setup);
  if (!session.storeError().empty()) io.err << "stepdash: " << session.storeError() << "\n";
  if (std::string error; !services.Start(options.services, &error)) {
    io.err << "stepdash: play: --services: " << error << "\n";
    return 2;
  }
  // The comfort flags hold for this run only; the stored choices stay.
  if (options.reducedMotion || options.colourSafe) {
    Stepdash::ComfortOptions::OverrideForRun(
        options.reducedMotion ? std::optional<bool>(true) : std::nullopt,
        options.colourSafe ? std::optional<bool>(true) : std::nullopt);
  }
  UseLanguageForRun(options.language);
  GameFramework::DebugManager::debugRequested = options.debug;
  scenes::RegisterRaceScene();
  scenes::RegisterTestScene();
  scenes::RegisterSdkSampleScene();
  engine::Screen::SetNativeSize(options.width, options.height);
  if (options.inputPath && !LoadInputScript("play", *options.inputPath, io)) return 2;

  if (options.physicsChecks) engine::PhysicsWorld::SetMembershipChecks(true);
  engine::RunOptions run;
  run.maxFrames = options.frames.value_or(options.screenshot ? 3 : -1);
  if (options.headless) {
    engine::SceneManager::LoadSceneImmediate(options.scene);
    if (options.mode) harness::GameModeSelection::Install(*options.mode);
    if (options.autopilot)
      harness::AutopilotFinger::Install(true)->takeJumpLinks =
          options.autopilotLinks.value_or(true);
    run.fixedFrameTime = options.fixedDt.value_or(1.0 / 60.0);
    const int64_t frames = engine::Engine::Run(run);
    // Headless draws nothing; the numbers say so.
    if (options.stats) PrintStats(io.out, frames, engine::RenderStats{});
    const int checked = FinishPhysicsChecks(options.physicsChecks, frames, io);
    return std::max(FinishInterface("play", options.uiTreePath, io), checked);
  }

  engine::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  window.dpiOverride = static_cast<float>(options.dpi.value_or(0));
  // A screenshot run only wants its frames, as fast as they come.
  window.paceFrames = !options.screenshot;
  window.vsync = !options.screenshot;
  window.pauseOnFocusLoss = !options.screenshot && !options.fixedDt;
  window.showOverlay = options.debugPanel;
  auto host = std::make_unique<engine::WindowHost>();
  std::string error;
  if (!host->Open(window, &error)) {
    io.err << "stepdash: " << error << "\n";
    return 1;
  }
  session.UseHost(host.get());
  // No sound card: one warning and the game goes on silent.
  if (!setup.audio) engine::Audio::Open(engine::AudioOptions{44100, true, ""});
  // A pad that can rumble stands in for the phone's vibrator; a screenshot
  // run shakes nothing.
  const bool vibrate = !options.screenshot;
  if (vibrate) engine::Vibration::OpenDevice();
  engine::SceneManager::LoadSceneImmediate(options.scene);
  if (options.mode) harness::GameModeSelection::Install(*options.mode);
  if (options.autopilot)
    harness::AutopilotFinger::Install(true)->takeJumpLinks = options.autopilotLinks.value_or(true);
  if (options.fixedDt) run.fixedFrameTime = *options.fixedDt;
  // A shot of the bot's race is taken at a known moment of it, however slow
  // the machine draws.
  if (options.autopilot && options.screenshot && !options.fixedDt) run.fixedFrameTime = 1.0 / 60.0;
  // The panels are drawn at the window's size over the finished frame, so a
  // shot with them is read from the window during the last frame.
  const bool shootWindow = options.screenshot && options.debugPanel;
  if (shootWindow) run.beforeLastFrame = [&host] { host->RequestWindowCapture(); };
  const int64_t frames = engine::Engine::Run(run);

  int status = std::max(FinishInterface("play", options.uiTreePath, io),
                        FinishPhysicsChecks(options.physicsChecks, frames, io));
  if (options.screenshot) {
    engine::Texture frame;
    const bool read = shootWindow ? host->TakeWindowCapture(frame) : host->CaptureFrame(frame);
    if (!read || !engine::WritePng(frame, *options.screenshot, &error)) {
      io.err << "stepdash: the screenshot failed: "
             << (error.empty() ? "cannot read the frame" : error) << "\n";
      status = 1;
    } else {
      io.out << "screenshot: " << *options.screenshot << " (" << frame.width << "x" << frame.height
             << ")\n";
    }
  }
  if (options.stats) {
    io.out << "renderer: " << host->glVersion() << "\n";
    PrintStats(io.out, frames, host->lastFrameStats());
  }
  // The engine lets go of the window before it closes.
  session.End();
  if (!setup.audio) engine::Audio::Close();
  if (vibrate) engine::Vibration::CloseDevice();
  host->Close();
  return status;
}

}  // namespace

CommandRun DeclarePlay(CLI::App& command) {
  auto options = std::make_shared<PlayOptions>();
  Declare(command, *options);
  return [options](CommandIo& io) { return RunPlay(*options, io); };
}

}  // namespace app
