#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/render/screenshot.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/window_host.h"
#include "support/screenshot_support.h"

namespace {

using namespace engine;

// Draws through a real GL context, like the renderer's own pixel tests: the
// suite runs under a virtual X server with Mesa, and an effect that cannot be
// drawn there is broken, not skipped.
class EffectsScreenshotTest : public render_test::GlWindowTest {
 protected:
  Color PixelAt(const Camera& camera, Vector3 world) const {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  Texture frame;
};

TEST_F(EffectsScreenshotTest, AParticleBurstAndATrailShowInFrontOfTheCamera) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -5});
  cameraObject->transform()->LookAt({0, 0, 0});
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = Color::black();

  // A glowing red burst up and to the left.
  GameObject* burstObject = GameObject::Create("Burst");
  burstObject->transform()->SetPosition({-0.8f, 1.2f, 0});
  auto* burst = burstObject->AddComponent<ParticleSystem>();
  burst->looping = false;
  burst->rateOverTime = 0;
  burst->bursts = {ParticleBurst(0, 60)};
  burst->startLifetime = 10;
  burst->startSpeed = 0;
  burst->startSize = 0.5f;
  burst->startColor = Color(1, 0.1f, 0.05f, 0.1f);
  burst->shape = ParticleSystemShape::Sphere;
  burst->radius = 0.25f;
  burst->useAutoRandomSeed = false;
  burst->randomSeed = 3;

  // A green trail drawn by a runner crossing the lower half.
  GameObject* runner = GameObject::Create("Runner");
  runner->transform()->SetPosition({-1.5f, -1.2f, 0});
  auto* trail = runner->AddComponent<TrailRenderer>();
  trail->time = 5;
  trail->widthMultiplier = 0.3f;
  trail->startColor = Color(0.1f, 1, 0.2f, 1);
  trail->endColor = Color(0.1f, 1, 0.2f, 1);
  trail->blendMode = ParticleBlendMode::AlphaBlended;

  for (int i = 0; i < 30; ++i) {
    runner->transform()->SetPosition({-1.5f + 0.1f * static_cast<float>(i + 1), -1.2f, 0});
    Engine::Frame(1.0f / 60.0f);
  }
  ASSERT_TRUE(host.CaptureFrame(frame));
  testing_support::KeepShot(frame, "effects_screenshot");

  ASSERT_EQ(burst->particleCount(), 60);
  const Color spark = PixelAt(*camera, {-0.8f, 1.2f, 0});
  EXPECT_GT(spark.r, 0.5f);
  EXPECT_LT(spark.g, spark.r - 0.2f);
  const Color ribbon = PixelAt(*camera, {0, -1.2f, 0});
  EXPECT_GT(ribbon.g, 0.8f);
  EXPECT_LT(ribbon.r, 0.3f);
  // Off the ribbon and away from the burst the clear colour shows.
  const Color gap = PixelAt(*camera, {0.8f, 0.2f, 0});
  EXPECT_LT(gap.r + gap.g + gap.b, 0.05f);
  const Color aboveRibbon = PixelAt(*camera, {0, -0.8f, 0});
  EXPECT_LT(aboveRibbon.g, 0.05f);
}

}  // namespace
