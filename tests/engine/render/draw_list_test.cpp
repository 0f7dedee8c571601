/*
 * Checks which renderers make it into a camera's draw list, in what order, and how they are
 * grouped into batches. The fixture places one camera, and each test fills the scene with boxes or
 * shadows, calls Build and reads the resulting items and batches. The list is a member that every
 * Build refills, so the state of the scene at the moment of the call decides what is seen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "render_fixture.h"

using namespace engine;

namespace {

class DrawListTest : public render_test::RenderTest {
 protected:
  // The camera looks along +z from z = -10, so a box with a larger z is farther away. The base
  // SetUp runs before anything is created.
  void SetUp() override {
    RenderTest::SetUp();
    GameObject* object = GameObject::Create("Camera");
    object->transform()->SetPosition({0, 0, -10});
    camera = object->AddComponent<Camera>();
  }

  // The material may be null, which one test uses to make a box that cannot be drawn. Tests
  // recognise items by the material's name, not by the object's name given here.
  MeshRenderer* Box(const char* name, Vector3 position, std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    return AddPrimitiveRenderer(object, PrimitiveType::Cube, std::move(material));
  }

  // The returned reference is the member itself, so the next Build changes what it shows; tests
  // also read list directly afterwards.
  const CameraDrawList& Build() {
    Scene::Active().System<RenderSystem>().BuildDrawList(*camera, list);
    return list;
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const DrawItem& item : Build().items) names.push_back(item.material->name);
    return names;
  }

  Camera* camera = nullptr;
  CameraDrawList list;
};

TEST_F(DrawListTest, EqualBoxesBecomeOneBatchAndAnInstanceLeavesIt) {
  auto stone = Material::Create("stone", Color::gray());
  std::vector<MeshRenderer*> steps;
  // The positions spread over x -3 to 3, y -1 to -2 and z 0 to 30, so the boxes have in common
  // just their mesh and material, and that is enough for one batch.
  for (int i = 0; i < 301; ++i) {
    steps.push_back(Box("step",
                        {static_cast<float>(i % 7) - 3, -1.0f - 0.1f * static_cast<float>(i % 11),
                         static_cast<float>(i) * 0.1f},
                        stone));
  }
  ASSERT_EQ(Build().items.size(), 301u);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].count, 301);

  // Asking for its own material gives the step a copy: the shared one is
  // untouched and the step draws on its own.
  const std::shared_ptr<Material>& own = steps[150]->material();
  own->color = Color::red();
  EXPECT_NE(own.get(), stone.get());
  EXPECT_EQ(stone->color, Color::gray());
  EXPECT_EQ(steps[150]->material().get(), own.get()) << "the instance is made once";
  // Read through sharedMaterial, because calling material here would give this step a copy as
  // well.
  EXPECT_EQ(steps[151]->sharedMaterial().get(), stone.get());
  Build();
  // The odd step is the middle one, yet there are two batches and not three: the 300 others still
  // sit together after sorting.
  EXPECT_EQ(list.batches.size(), 2u);
}

TEST_F(DrawListTest, QueueThenLayerThenOrderThenDistanceForBlended) {
  SortingLayers::Add("Back");
  SortingLayers::Add("Front");
  auto opaque = Material::Create("opaque", Color::white());
  auto nearGlass = Material::CreateTransparent("near glass", Color::white());
  auto farGlass = Material::CreateTransparent("far glass", Color::white());
  auto front = Material::CreateTransparent("front layer", Color::white());
  auto front2 = Material::CreateTransparent("front layer order 2", Color::white());
  auto overlay = Material::Create("overlay", Color::white());
  overlay->SetRenderQueue(RenderQueue::Overlay);
  auto background = Material::Create("background", Color::white());
  background->SetRenderQueue(RenderQueue::Background);

  // Boxes are added out of order so that sorting has work to do. The queue decides first, which
  // puts background and overlay at the ends. Among the blended boxes the layer outranks distance:
  // f at z = 30 is behind both glasses but is drawn after them. Within one layer and order the
  // farther glass, at z = 20, comes before the one at z = 2, so that blending works back to front.
  Box("o", {0, 0, 0}, overlay);
  Box("f2", {0, 0, 1}, front2)->SetSortingLayerName("Front");
  MeshRenderer* f = Box("f", {0, 0, 30}, front);
  f->SetSortingLayerName("Front");
  f->SetSortingOrder(-3);
  Box("ng", {0, 0, 2}, nearGlass);
  Box("fg", {0, 0, 20}, farGlass);
  Box("op", {0, 0, 5}, opaque);
  Box("bg", {0, 0, 6}, background);

  const std::vector<std::string> expected = {"background", "opaque",      "far glass",
                                             "near glass", "front layer", "front layer order 2",
                                             "overlay"};
  EXPECT_EQ(Names(), expected);
}

TEST_F(DrawListTest, AnUnknownSortingLayerWarnsAndKeepsTheLayer) {
  SortingLayers::Add("Front");
  MeshRenderer* box = Box("box", {0, 0, 0}, Material::Create("m"));
  box->SetSortingLayerName("Front");
  // Capturing starts after the valid call, so the count covers the unknown name alone.
  ScopedLogCapture log;
  box->SetSortingLayerName("Nowhere");
  EXPECT_EQ(box->sortingLayerName(), "Front");
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Renderer : SetSortingLayerName : no sorting layer named 'Nowhere'"),
            1);
}

TEST_F(DrawListTest, OnlyVisibleEnabledRenderersOnMaskedLayersInViewAreListed) {
  auto m = Material::Create("m");
  Box("seen", {0, 0, 0}, m);
  Box("behind the camera", {0, 0, -30}, m);
  Box("far to the side", {500, 0, 0}, m);
  Box("disabled", {0, 1, 0}, m)->SetEnabled(false);
  Box("hidden", {0, 2, 0}, m)->visible = false;
  GameObject* inactive = Box("inactive", {0, 3, 0}, m)->gameObject();
  inactive->SetActive(false);
  MeshRenderer* ui = Box("other layer", {1, 0, 0}, m);
  ui->gameObject()->SetLayer(5);
  GameObject* noMesh = GameObject::Create("no mesh");
  // There is no MeshFilter on this object, so the renderer has a material but nothing to draw.
  noMesh->AddComponent<MeshRenderer>(m);
  Box("no material", {0, 0, 1}, nullptr);

  // These are "seen" and "other layer"; each other object fails one condition.
  EXPECT_EQ(Build().items.size(), 2u);
  // Clearing bit 5 hides the box on layer 5 and leaves one.
  camera->cullingMask = ~(1u << 5);
  EXPECT_EQ(Build().items.size(), 1u);
  Scene::Active().System<RenderSystem>().frustumCulling = false;
  // With culling off, the box behind the camera and the one far to the side join "seen", while the
  // mask still hides layer 5. Opening the mask below brings the count to 4.
  EXPECT_EQ(Build().items.size(), 3u) << "without culling the boxes out of view are listed too";
  camera->cullingMask = ~0u;
  EXPECT_EQ(Build().items.size(), 4u);
  // A destroyed renderer leaves the list at once, before it is freed.
  Destroy(ui->gameObject());
  EXPECT_EQ(Build().items.size(), 3u);
}

TEST_F(DrawListTest, BlobShadowsLieOnTheGroundAndFadeWithHeight) {
  GameObject* ball = GameObject::Create("ball");
  BlobShadow* shadow = ball->AddComponent<BlobShadow>();
  shadow->radius = 0.5f;
  shadow->fadeHeight = 4;
  shadow->opacity = 0.8f;
  const struct {
    float height;
    bool shown;
    float alpha;
  } cases[] = {{0, true, 0.8f}, {2, true, 0.4f}, {3.9f, true, 0.02f}, {4.5f, false, 0}};
  for (const auto& c : cases) {
    // The ground is at 2, so the ball's height counts from there and not from y = 0.
    ball->transform()->SetPosition({1, 2 + c.height, 3});
    shadow->groundHeight = 2;
    Build();
    ASSERT_EQ(list.items.size(), c.shown ? 1u : 0u) << "height " << c.height;
    if (!c.shown) continue;
    const DrawItem& item = list.items[0];
    EXPECT_NEAR(item.tint.a, c.alpha, 1e-3f);
    EXPECT_NEAR(item.model.GetPosition().y, 2 + shadow->lift, 1e-5f);
    EXPECT_NEAR(item.model.GetPosition().x, 1, 1e-5f);
    // The disc uses the render system's own shadow material, and its strength travels in the
    // item's tint, so balls at different heights need no materials of their own.
    EXPECT_EQ(item.material, Scene::Active().System<RenderSystem>().shadowMaterial().get());
  }
  // A probe that finds the ground decides where the disc lies; a miss hides it.
  BlobShadow::SetGroundProbe([](const Vector3&, float, float& y) {
    // The ground comes back through y and the result says whether any was found. The shadow's
    // groundHeight is still 2, so a disc at 1.5 shows that the probe takes precedence.
    y = 1.5f;
    return true;
  });
  ball->transform()->SetPosition({0, 2, 0});
  Build();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_NEAR(list.items[0].model.GetPosition().y, 1.5f + shadow->lift, 1e-5f);
  BlobShadow::SetGroundProbe([](const Vector3&, float, float&) { return false; });
  EXPECT_EQ(Build().items.size(), 0u);
  // The probe is static and would otherwise go on hiding shadows in later tests.
  BlobShadow::SetGroundProbe(nullptr);
}

}  // namespace
