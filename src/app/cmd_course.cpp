/*
 * Builds one level's staircase in a headless session and reports it as JSON, a short text summary,
 * a PNG map, or JSON and map together. DeclareCourse binds the flags to a shared Options and
 * returns the callable that later hands it to RunCourse. RunCourse settles the level, starts the
 * session, loads the race scene and runs one frame before Describe reads the live scene objects.
 * Both printed forms and the map come from the single document Describe returns, so they cannot
 * disagree. The stored level has to be read before the session is set up, because that read opens
 * and closes the key-value store itself.
 */
#include <CLI/CLI.hpp>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/commands.h"
#include "characters/character_manager.h"
#include "characters/kill_y_plane.h"
#include "course/boost_pads.h"
#include "course/gems.h"
#include "course/level_end.h"
#include "course/physics_utility.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "course/stairs_jump_links_generator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/level_manager.h"
#include "harness/course_map.h"
#include "harness/headless_session.h"
#include "scenes/race_scene.h"

namespace app {
namespace {

// Ordered, so the fields print in the order tools were promised; single
// precision, so each number prints as the shortest text of the game's float
// (0.3, not 0.30000001192092896).
using json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;
using GameFramework::SimpleGame::LevelManager;

// Negative zero prints as 0.
float Number(float value) { return value == 0 ? 0.0f : value; }

json Vec(const engine::Vector3& v) { return json::array({Number(v.x), Number(v.y), Number(v.z)}); }
// The scalar part w comes last, after x, y and z.
json Rot(const engine::Quaternion& q) {
  return json::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)});
}

// Call this only after the scene has run a frame, as it reads objects the scene has placed. Every
// top-level key is written whatever the scene holds: a missing object gives null or an empty
// array, so readers can index the keys without checking first.
json Describe(const Stepdash::Stairs& stairs) {
  json out;
  out["level"] = LevelManager::Level();
  out["levelWithoutSkip"] = LevelManager::Level_WithoutSkip();
  out["stepCount"] = stairs.StepCount();

  // The speed the jump links were computed for.
  const auto* generator = engine::FindObjectOfType<Stepdash::StairsJumpLinksGenerator>();
  // Either the generator or its character manager may be absent; both cases end in a null
  // moveForwardSpeed below.
  const Stepdash::CharacterManager* tuning =
      generator ? generator->characterManager.Get() : nullptr;
  // A braced list whose entries are all pairs starting with a string becomes a JSON object. Both
  // arms of the conditional are wrapped in json because a float and nullptr share no common type.
  out["settings"] = {
      {"stepSpacing", Number(stairs.stepSpacing)},
      {"stepWidth", Number(stairs.stepWidth)},
      {"stepHeight", Number(stairs.stepHeight)},
      {"gravity", Number(Stepdash::PhysicsUtility::DefaultGravity())},
      {"moveForwardSpeed", tuning ? json(Number(tuning->moveForwardSpeed)) : json(nullptr)}};

  // Started as an explicit array, like the lists below, so that an empty one prints as [] and not
  // as null.
  json flights = json::array();
  for (const Stepdash::FlightOfSteps& flight : stairs.flightOfStepsList) {
    flights.push_back(
        {{"stepCount", flight.stepCount}, {"curvatureInDegree", Number(flight.curvatureInDegree)}});
  }
  out["flights"] = std::move(flights);

  json steps = json::array();
  for (int i = 0; i < stairs.StepCount(); ++i) {
    const Stepdash::StepDescription& d = stairs.steps[static_cast<size_t>(i)];
    steps.push_back({{"index", i},
                     {"curvatureInDegree", Number(d.curvatureInDegree)},
                     {"topBackCenter", Vec(d.topBackCenter)},
                     {"topFrontCenter", Vec(d.topFrontCenter)},
                     {"bottomFrontCenter", Vec(d.bottomFrontCenter)},
                     {"center", Vec(d.center)},
                     {"size", Vec(d.size)},
                     {"forward", Vec(d.forward)},
                     {"right", Vec(d.right)},
                     {"up", Vec(d.up)},
                     {"rotation", Rot(d.rotation)}});
  }
  out["steps"] = std::move(steps);

  // Each link with whether the race counts it and, when a held stick
  // makes it, how.
  json links = json::array();
  // Without the component the list stays empty, which in the output looks the same as a course
  // with no links.
  if (const Stepdash::Stairs_JumpLinks* jumpLinks = stairs.stairs_JumpLinks.Get()) {
    for (const Stepdash::JumpLink& link : jumpLinks->JumpLinks()) {
      json entry{{"startStepIndex", link.startStepIndex},
                 {"endStepIndex", link.endStepIndex},
                 {"counts", jumpLinks->Counts(link)}};
      // A null route means there is none to describe for this link; the link is still listed, with
      // "route" set to null.
      if (const Stepdash::JumpLinkRoute* route = jumpLinks->Route(link)) {
        entry["route"] = {{"stick", json::array({Number(route->stick.x), Number(route->stick.y)})},
                          {"takeOffStepIndex", route->takeOffStepIndex},
                          {"landingStepIndex", route->landingStepIndex},
                          {"takeOff", Vec(route->takeOffPoint)},
                          {"landing", Vec(route->landingPoint)},
                          {"airSeconds", Number(route->airSeconds)}};
      } else {
        entry["route"] = nullptr;
      }
      links.push_back(std::move(entry));
    }
  }
  out["jumpLinks"] = std::move(links);

  // Laid out from the same seed as the steps, in path order.
  json pads = json::array();
  if (const auto* boostPads = engine::FindObjectOfType<Stepdash::BoostPads>()) {
    for (const auto& pad : boostPads->BoostPadDescriptions()) {
      pads.push_back({{"position", Vec(pad.position)}, {"rotation", Rot(pad.rotation)}});
    }
  }
  out["boostPads"] = std::move(pads);
  json gems = json::array();
  if (const auto* gemLayout = engine::FindObjectOfType<Stepdash::Gems>()) {
    for (const auto& gem : gemLayout->GemDescriptions()) {
      gems.push_back({{"position", Vec(gem.position)}, {"rotation", Rot(gem.rotation)}});
    }
  }
  out["gems"] = std::move(gems);

  // Where the placers put them on the first frame.
  const auto* killPlane = engine::FindObjectOfType<Stepdash::KillYPlane>();
  // Only the height of the plane is reported; its x and z are dropped.
  out["killY"] = killPlane ? json(Number(killPlane->transform()->position().y)) : json(nullptr);
  if (const auto* levelEnd = engine::FindObjectOfType<Stepdash::LevelEnd>()) {
    out["levelEnd"] = {{"position", Vec(levelEnd->transform()->position())},
                       {"rotation", Rot(levelEnd->transform()->rotation())}};
  } else {
    out["levelEnd"] = nullptr;
  }
  return out;
}

// The values stream as JSON text, so a missing kill plane shows as "null". Indexing a const json
// with an absent key is undefined, so each key read here must be one that Describe writes.
void PrintSummary(const json& course, std::ostream& out) {
  out << "level " << course["level"] << " (course " << course["levelWithoutSkip"]
      << "): " << course["stepCount"] << " steps, the first and " << course["flights"].size()
      << " flights; " << course["jumpLinks"].size() << " jump links; kill height "
      << course["killY"] << "\n";
  for (const json& flight : course["flights"]) {
    out << "  " << flight["stepCount"] << " steps at " << flight["curvatureInDegree"]
        << " degrees per step\n";
  }
}

// An empty level means the stored one is used. The PNG size matters only when pngPath is set.
struct Options {
  std::optional<int> level;
  bool asJson = false;
  std::optional<std::string> pngPath;
  int pngWidth = 1200;
  int pngHeight = 1200;
};

// The player's level, read from the store file only if there is one.
int StoredLevel() {
  // With the error code, exists() reports a failure as false instead of throwing, so an unreadable
  // path also falls back to level 1.
  std::error_code ec;
  if (!std::filesystem::exists(engine::KeyValueStore::DefaultPath(), ec)) return 1;
  engine::KeyValueStore::Open(engine::KeyValueStore::DefaultPath());
  const int level = GameFramework::SimpleGame::LevelManager::Level();
  engine::KeyValueStore::Close();
  return level;
}

// Returns 0 on success, and 1 when the map cannot be saved or the scene has no staircase.
int RunCourse(const Options& options, CommandIo& io) {
  const std::optional<int> level = options.level;
  const bool asJson = options.asJson;

  // Declared before the session and so destroyed after it, which keeps it in place through the
  // session's set-up and tear-down.
  ScopedErrorLog errorLog(io.err);
  harness::SessionOptions setup;
  // The course is built as if its level were stored, on a store in memory:
  // what the scene writes at start-up (the wallets' first grant) never
  // reaches the player's file, and a missing file is not created.
  setup.store = harness::StoreUse::InMemory;
  // StoredLevel runs only when no level was given, so with --level the player's file is not even
  // opened.
  setup.levelOverride = level ? *level : StoredLevel();
  harness::HeadlessSession session(setup);
  // The scene is loaded by name, so it has to be registered first.
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  // One frame: the spawners and placers act on their first frame.
  engine::Engine::Frame(engine::Time::fixedDeltaTime());

  int code = 0;
  if (const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance()) {
    const json course = Describe(*stairs);
    // The map is saved before anything is printed: if saving fails, the run returns 1 with no JSON
    // on the output, even when --json was given.
    if (options.pngPath) {
      // The map reads the same description the JSON prints.
      const nlohmann::json described = nlohmann::json::parse(course.dump());
      // Going through text turns the ordered, single-precision document into the default json
      // type. A float 0.3 is dumped as 0.3 and parsed back as the double 0.3, without the float's
      // trailing digits.
      const harness::CourseMap map(described, options.pngWidth, options.pngHeight);
      std::string error;
      if (!map.Save(*options.pngPath, &error)) {
        io.err << "stepdash: course: " << error << "\n";
        return 1;
      }
    }
    if (asJson) {
      // With --png alone nothing is printed on success; the summary appears only when neither
      // --json nor --png is given.
      io.out << course.dump() << "\n";
    } else if (!options.pngPath) {
      PrintSummary(course, io.out);
    }
  } else {
    io.err << "stepdash: course: the race scene built no staircase\n";
    code = 1;
  }

  return code;
}

}  // namespace

// The flags keep references into the options and are filled in after this function has returned,
// so the options live on the heap, shared by the size parser and the returned callable.
CommandRun DeclareCourse(CLI::App& command) {
  auto options = std::make_shared<Options>();
  flags::Int(
      command, "--level", options->level, 1, INT_MAX,
      "build level N as if it were stored (default: the stored level); the store is left alone");
  flags::Switch(command, "--json", options->asJson, "print every step, link, pad and gem as JSON");
  flags::Text(command, "--png", options->pngPath, "FILE",
              "draw a top-down map of the course into a PNG (with --json: both)");
  // One flag fills two fields: 800x600 gives a width of 800 and a height of 600.
  flags::Custom(
      command, "--size", "WxH", "WIDTHxHEIGHT from 64x64 to 8192x8192",
      [options](const std::string& text) {
        return ParseSize(text, &options->pngWidth, &options->pngHeight);
      },
      "the map's size in pixels (1200x1200)");
  return [options](CommandIo& io) { return RunCourse(*options, io); };
}

}  // namespace app
