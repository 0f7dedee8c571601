/*
 * Measures whether rebuilding the cameras' draw lists allocates memory once a scene has settled.
 * The test fills a scene with three cameras, 301 cubes in two materials and some blob shadows,
 * runs one frame to let the containers grow, then counts allocations over ten more. The counter
 * must be started after that first frame, or the initial growth would be counted.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "harness/allocation_counter.h"
#include "render_fixture.h"

namespace {

using namespace engine;

class SteadyFrameTest : public render_test::RenderTest {};

// The per-frame work of the renderer that does not touch GL: choosing the
// cameras and building their sorted, batched lists.
TEST_F(SteadyFrameTest, BuildingTheDrawListsOfASteadySceneAllocatesNothing) {
  if (!harness::AllocationCounter::Installed()) GTEST_SKIP() << "the sanitizer owns the allocator";
  for (int c = 0; c < 3; ++c) {
    GameObject* object = GameObject::Create("Camera");
    object->transform()->SetPosition({0, 5, -10});
    // Depths run 2, 1, 0 in creation order, so the cameras come out ascending only if the system
    // sorts them.
    object->AddComponent<Camera>()->depth = static_cast<float>(2 - c);
  }
  auto stone = Material::Create("stone");
  auto glass = Material::CreateTransparent("glass", Color(1, 1, 1, 0.5f));
  for (int i = 0; i < 301; ++i) {
    GameObject* step = GameObject::Create("Step");
    step->transform()->SetPosition(
        {0, -0.2f * static_cast<float>(i), static_cast<float>(i) * 0.4f});
    // Every tenth cube is transparent, which gives 31 glass and 270 stone cubes and puts both
    // kinds in each build.
    AddPrimitiveRenderer(step, PrimitiveType::Cube, i % 10 == 0 ? glass : stone);
    if (i % 20 == 0) step->AddComponent<BlobShadow>()->groundHeight = -100;
  }
  RenderSystem& system = Scene::Active().System<RenderSystem>();
  std::vector<Camera*> cameras;
  CameraDrawList list;
  // The vector and the list are captured by reference and reused, so their capacity lasts from one
  // frame to the next.
  auto frame = [&] {
    system.GetCamerasInOrder(cameras);
    for (Camera* camera : cameras) system.BuildDrawList(*camera, list);
  };
  frame();  // warm up: the lists grow to size
  harness::AllocationCounter::Start();
  for (int i = 0; i < 10; ++i) frame();
  harness::AllocationCounter::Stop();
  EXPECT_EQ(harness::AllocationCounter::Count(), 0u);
  ASSERT_EQ(cameras.size(), 3u);
  EXPECT_LE(cameras[0]->depth, cameras[1]->depth);
  // The list holds what the last camera's build left in it. This check keeps the zero count from
  // passing on an empty scene.
  EXPECT_GT(list.items.size(), 100u);
}

}  // namespace
