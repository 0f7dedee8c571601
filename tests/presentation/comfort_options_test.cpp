// The comfort options: kept in the store for the next launch, overridden
// for one run without touching it, and what each of them changes.

#include "presentation/comfort_options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "characters/view_comfort_camera_blend.h"
#include "characters/view_shake_manager.h"
#include "characters/view_shaker.h"
#include "engine/core/game_object.h"
#include "engine/storage/key_value_store.h"
#include "packages/virtual_camera/virtual_camera.h"
#include "packages/virtual_camera/virtual_camera_brain.h"
#include "racers/ia_player_random_color.h"
#include "support/disk_store_fixture.h"
#include "support/engine_fixture.h"

namespace {

using Stepdash::ComfortOptions;

using ComfortOptionsTest = testing_support::DiskStoreTest;

// A setter writes to the store, while an override lives only as long as the run. Relaunch()
// separates the two: the stored choice comes back and the override is gone.
TEST_F(ComfortOptionsTest, ChoicesLastToTheNextLaunchAndARunsFlagsDoNot) {
  EXPECT_FALSE(ComfortOptions::ReducedMotion()) << "off for a new player";
  EXPECT_FALSE(ComfortOptions::ColourSafe());
  EXPECT_TRUE(ComfortOptions::SetReducedMotion(true));
  Relaunch();
  EXPECT_TRUE(ComfortOptions::ReducedMotion());
  EXPECT_FALSE(ComfortOptions::ColourSafe());

  // The empty optional leaves reduced motion as it was stored, and only the colour option is
  // overridden.
  ComfortOptions::OverrideForRun(std::nullopt, true);
  EXPECT_TRUE(ComfortOptions::ColourSafe());
  Relaunch();
  EXPECT_FALSE(ComfortOptions::ColourSafe()) << "the run's flag never reached the store";
  EXPECT_EQ(engine::KeyValueStore::GetInt(ComfortOptions::reducedMotion_savekey, -1), 1);
}

// A shake travels from the manager to its shaker and on to the camera's noise, and the option must
// stop it before it gets there. The brain's blend time is the other thing it changes.
TEST_F(ComfortOptionsTest, ReducedMotionKeepsTheViewStillAndSoftensItsBlends) {
  auto* camera =
      engine::GameObject::Create("Play")->AddComponent<packages::virtual_camera::VirtualCamera>();
  auto* shaker = engine::GameObject::Create("Shaker")->AddComponent<Stepdash::ViewShaker>();
  shaker->virtualCamera = camera;
  // Called by hand once the camera is assigned, so the shaker wakes with a camera to work on.
  shaker->Awake();
  auto* manager = engine::GameObject::Create("Shakes")->AddComponent<Stepdash::ViewShakeManager>();
  manager->shakers.push_back(shaker);
  engine::GameObject* main = engine::GameObject::Create("Main Camera");
  auto* brain = main->AddComponent<packages::virtual_camera::VirtualCameraBrain>();
  brain->blendTime = 0.8f;
  main->AddComponent<Stepdash::View_ComfortCameraBlend>()->brain = brain;
  Frames(1);

  ComfortOptions::SetReducedMotion(true);
  // The blend lasts twice as long, 2 * 0.8. It changes with the option itself, as no frame has run
  // since.
  EXPECT_FLOAT_EQ(brain->blendTime, 1.6f);
  // What a boost and a push ask for.
  manager->Shake(0, Stepdash::ViewShakeParameters{1.0f, 1.0f, 2.0f});
  // A shake could also build up later, so the gain is checked after each of the 30 frames and not
  // only once.
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    ASSERT_FLOAT_EQ(camera->noise.amplitudeGain, 0) << "frame " << frame;
  }
  ComfortOptions::SetReducedMotion(false);
  // Going back to exactly 0.8 shows that the original time was kept aside.
  EXPECT_FLOAT_EQ(brain->blendTime, 0.8f);
  manager->Shake(0, Stepdash::ViewShakeParameters{1.0f, 1.0f, 2.0f});
  // The same request now takes effect at once, which proves that the zeros above came from the
  // option and not from a shaker that was never connected.
  EXPECT_FLOAT_EQ(camera->noise.amplitudeGain, 1);
}

TEST(ColourSafePalette, EveryHuePicksOneOfSevenColoursThatDifferInLightnessToo) {
  std::set<std::tuple<float, float, float>> seen;
  // Steps of 0.01 put about 14 samples into each seventh of the circle, so no band can be missed.
  // The set keeps only distinct colours.
  for (float hue = 0; hue <= 1.0f; hue += 0.01f) {
    const engine::Color c = Stepdash::IAPlayer_RandomColor::ColourSafeColor(hue);
    seen.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(seen.size(), 7u);
  // Neighbours on the hue circle never look alike in lightness alone.
  for (int i = 0; i < 7; ++i) {
    // Half steps land in the middle of a band, away from rounding at its edges: for i = 0 the hues
    // are about 0.071 and 0.214.
    const engine::Color a = Stepdash::IAPlayer_RandomColor::ColourSafeColor((i + 0.5f) / 7);
    const engine::Color b = Stepdash::IAPlayer_RandomColor::ColourSafeColor((i + 1.5f) / 7);
    // The last band has no next one, as (6 + 1.5) / 7 is about 1.07 and past the end of the hue
    // range. Six neighbouring pairs are compared.
    if (i == 6) break;
    // Luminance weights for red, green and blue, adding up to 1. Black gives 0 and white 1, so the
    // gap of 0.08 below is 8% of the whole range.
    const float la = 0.2126f * a.r + 0.7152f * a.g + 0.0722f * a.b;
    const float lb = 0.2126f * b.r + 0.7152f * b.g + 0.0722f * b.b;
    EXPECT_GT(std::fabs(la - lb), 0.08f) << i;
  }
}

}  // namespace
