#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "render_fixture.h"

// Counts heap allocations while a test asks for it.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

[[gnu::noinline]] void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

using namespace engine;

class SteadyFrameTest : public render_test::RenderTest {};

// The per-frame work of the renderer that does not touch GL: choosing the
// cameras and building their sorted, batched lists.
TEST_F(SteadyFrameTest, BuildingTheDrawListsOfASteadySceneAllocatesNothing) {
  for (int c = 0; c < 3; ++c) {
    GameObject* object = GameObject::Create("Camera");
    object->transform()->SetPosition({0, 5, -10});
    object->AddComponent<Camera>()->depth = static_cast<float>(2 - c);
  }
  auto stone = Material::Create("stone");
  auto glass = Material::CreateTransparent("glass", Color(1, 1, 1, 0.5f));
  for (int i = 0; i < 301; ++i) {
    GameObject* step = GameObject::Create("Step");
    step->transform()->SetPosition({0, -0.2f * static_cast<float>(i), static_cast<float>(i) * 0.4f});
    AddPrimitiveRenderer(step, PrimitiveType::Cube, i % 10 == 0 ? glass : stone);
    if (i % 20 == 0) step->AddComponent<BlobShadow>()->groundHeight = -100;
  }
  RenderSystem& system = Scene::Active().System<RenderSystem>();
  std::vector<Camera*> cameras;
  CameraDrawList list;
  auto frame = [&] {
    system.GetCamerasInOrder(cameras);
    for (Camera* camera : cameras) system.BuildDrawList(*camera, list);
  };
  frame();  // warm up: the lists grow to size
  allocations = 0;
  counting = true;
  for (int i = 0; i < 10; ++i) frame();
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  ASSERT_EQ(cameras.size(), 3u);
  EXPECT_LE(cameras[0]->depth, cameras[1]->depth);
  EXPECT_GT(list.items.size(), 100u);
}

}  // namespace
