/*
 * Turns seeded random draws into flights whose step counts add up to the level's total, then
 * stores them on the staircase and has it rebuild its steps. All draws fall between seeding and
 * reseeding, so the layout depends on the seed and the tuning.
 */
#include "course/stairs_generator.h"

#include <limits>
#include <string>
#include <vector>

#include "course/stairs.h"
#include "course/stairs_generator_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game_flow/level_manager.h"

namespace Stepdash {

void StairsGenerator::GenerateStairs() {
  const StairsGeneratorManager* manager = StairsGeneratorManager::Instance();
  if (!manager) {
    engine::Log::Warning(
        "StairsGenerator : GenerateStairs : no StairsGeneratorManager in the scene");
    return;
  }
  Stairs* target = stairs.Get();
  if (!target) {
    engine::Log::Warning("StairsGenerator : GenerateStairs : no stairs set");
    return;
  }

  StairsGeneratorManager::SetRandomSeedToGeneratorSeed(0);
  // The seed used the level without skips; the length uses the stored level.
  const int level = GameFramework::SimpleGame::LevelManager::Level();
  const int total = manager->TotalStepCount(level);

  std::vector<FlightOfSteps> flights;
  int sum = 0;
  bool warnedShortFlight = false;
  while (sum < total) {
    const int maxExclusive = manager->segmentStepCountMax < std::numeric_limits<int>::max()
                                 ? manager->segmentStepCountMax + 1
                                 : manager->segmentStepCountMax;
    // Draws come in a fixed order for each flight (length, curve position, side), so adding or
    // reordering one changes the layout a seed gives.
    int n = engine::Random::Range(manager->segmentStepCountMin, maxExclusive);
    // A flight of no step would never bring the sum to the total.
    if (n < 1) {
      if (!warnedShortFlight) {
        engine::Log::Warning("StairsGenerator : GenerateStairs : flight length " +
                             std::to_string(n) + " is below 1 step; such flights get 1 step");
        warnedShortFlight = true;
      }
      n = 1;
    }
    // Trims the last flight to the steps left: with 18 of 20 laid and a draw of 7, n becomes 2.
    if (sum + n > total) n = total - sum;
    const float f = manager->curvatureProbabiltyCurve.Evaluate(engine::Random::value());
    const float sign = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    // A curve value of 0.4 with a maximum of 25 and sign -1 gives -10 degrees per step.
    flights.push_back(FlightOfSteps{n, f * manager->curvatureMax * sign});
    sum += n;
  }

  target->flightOfStepsList = std::move(flights);
  target->ComputeStairsInfos();
  StairsGeneratorManager::ClearRandomSeed();
}

void StairsGenerator::Awake() { GenerateStairs(); }

}  // namespace Stepdash
