/*
 * Plays the test scene without a window: it loads the scene, checks that the main camera sees the
 * cube at the centre of the screen, then taps with a virtual finger. The fixture installs a
 * headless input host and registers the scene before loading it by name. Each finger event is
 * followed by a frame, so that the scene can react to it before the next one.
 */
#include "scenes/test_scene.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

using Look = scenes::TestSceneLook;

class TestSceneTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Engine::SetHost(&host);
    scenes::RegisterTestScene();
    SceneManager::LoadSceneImmediate(scenes::kTestSceneName);
  }
  void TearDown() override {
    // The engine was given the address of a member of this fixture, so it must let go before the
    // fixture is destroyed.
    Engine::SetHost(nullptr);
    RenderTest::TearDown();
  }
  HeadlessInputHost host;
};

TEST_F(TestSceneTest, TheButtonRecoloursTheCubeAndTheCameraSeesIt) {
  Frames(2);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  GameObject* cube = GameObject::Find("Cube");
  ASSERT_NE(cube, nullptr);
  const Vector3 onScreen = camera->WorldToScreenPoint(cube->transform()->position());
  EXPECT_NEAR(onScreen.x, Screen::width() * 0.5f, 1);
  EXPECT_NEAR(onScreen.y, Screen::height() * 0.5f, 1);

  MeshRenderer* renderer = cube->GetComponent<MeshRenderer>();
  const Color before = renderer->sharedMaterial()->color;
  // The look's positions are given for a reference height. The same scale turns the button's
  // centre into pixels of the current screen.
  const float scale = static_cast<float>(Screen::height()) / Look::referenceHeight;
  const Vector2 button{Screen::width() * 0.5f, Look::buttonCentreY * scale};
  VirtualFinger finger;
  finger.Down(button);
  Frames(1);
  finger.Up(button);
  Frames(1);
  // The new colour must sit on a material instance of this renderer, not on the material it was
  // given at first.
  EXPECT_TRUE(renderer->hasMaterialInstance());
  EXPECT_NE(renderer->sharedMaterial()->color, before);
  // A tap beside the button leaves the colour alone.
  const Color after = renderer->sharedMaterial()->color;
  finger.Down({10, 10});
  Frames(1);
  finger.Up({10, 10});
  Frames(1);
  EXPECT_EQ(renderer->sharedMaterial()->color, after);
}

}  // namespace
