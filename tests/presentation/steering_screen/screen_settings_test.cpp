/*
 * Adds the screen, device tier, render queue and sorting components to fresh objects and reads
 * back what the engine then reports. Inputs that a component takes from outside, such as the
 * native screen size or the forced tier, are put in place before the component is added. Some
 * effects are read at once and others after one frame, and the tests keep to that difference. The
 * resolution component and the tier override are shared by the whole process, so table rows that
 * use them reset the engine first.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/destroy_on_low_end.h"
#include "presentation/quality.h"
#include "presentation/render_queue_override.h"
#include "presentation/screen_resolution.h"
#include "presentation/set_application_target_framerate.h"
#include "presentation/sorting_layer.h"
#include "presentation/sprite_depth_sorting.h"
#include "racers/human_player.h"
#include "support/engine_fixture.h"

namespace {

using Stepdash::SetScreenResolution;

class ScreenSettingsTest : public testing_support::EngineTest {
 protected:
  // The override is static and would carry a forced low tier into the next test. Clearing it here
  // works even when an assertion ends a test early, since the teardown still runs.
  void TearDown() override {
    Stepdash::Quality::lowEndOverride = false;
    EngineTest::TearDown();
  }
};

TEST_F(ScreenSettingsTest, TheRenderHeightIsAClampedShareOfTheNativeOneWithItsAspect) {
  struct Case {
    int nativeWidth;
    int nativeHeight;
    int width;
    int height;
  };
  // Three quarters of the native height is the starting point: 2400 gives 1800. For 3000 that
  // would be 2250, which is held at 1920, and for 600 it would be 450, which is raised to 480. The
  // width follows the final height: 1440 * 1920 / 3000 = 921.6, rounded to 922, and 270 * 480 /
  // 600 = 216.
  const Case cases[] = {
      {1080, 2400, 810, 1800},
      {1440, 3000, 922, 1920},
      {270, 600, 216, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nativeWidth << "x" << c.nativeHeight);
    // The component is a singleton, so without a reset the second row would meet the first row's
    // instance and resolution.
    testing_support::ResetEngine();
    engine::Screen::SetNativeSize(c.nativeWidth, c.nativeHeight);
    EXPECT_FLOAT_EQ(SetScreenResolution::DownScalingPercent(), 1)
        << "no change before the component exists";
    engine::GameObject::Create("Screen")->AddComponent<SetScreenResolution>();
    EXPECT_EQ(engine::Screen::width(), c.width);
    EXPECT_EQ(engine::Screen::height(), c.height);
    EXPECT_EQ(engine::Screen::nativeHeight(), c.nativeHeight);
    // Despite its name the value is a fraction, here 0.75, 0.64 and 0.8 for the three rows.
    EXPECT_FLOAT_EQ(SetScreenResolution::DownScalingPercent(),
                    static_cast<float>(c.height) / static_cast<float>(c.nativeHeight));
  }
}

// The screen's 326 dots per inch describe native pixels, while steering works in rendered ones:
// 326 * 0.75 = 244.5. Dividing by 2.54 centimetres per inch makes the full stick one centimetre of
// finger travel, about 96.3 rendered pixels.
TEST_F(ScreenSettingsTest, TheSteeringCountsRenderedPixelsPerInch) {
  engine::Screen::SetNativeSize(1080, 2400);
  engine::Screen::SetDpiOverride(326);
  engine::GameObject::Create("Screen")->AddComponent<SetScreenResolution>();
  EXPECT_FLOAT_EQ(SetScreenResolution::DownScalingPercent(), 0.75f);
  auto* human = engine::GameObject::Create("Human")->AddComponent<Stepdash::HumanPlayer>();
  EXPECT_FLOAT_EQ(human->EffectiveDPI(), 244.5f);
  EXPECT_NEAR(human->FullStickDistanceInPixels(), 244.5f / 2.54f, 1e-3);
}

TEST_F(ScreenSettingsTest, TheResolutionIsSetOnceAndSurvivesLoads) {
  engine::Screen::SetNativeSize(1080, 2400);
  engine::GameObject::Create("Screen")->AddComponent<SetScreenResolution>();
  SetScreenResolution* first = SetScreenResolution::Instance();
  // Capturing starts after the first component is in place, so the one warning counted below
  // belongs to the second.
  engine::ScopedLogCapture capture;
  engine::GameObject* second = engine::GameObject::Create("Screen");
  second->AddComponent<SetScreenResolution>();
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"),
            1);
  EXPECT_EQ(SetScreenResolution::Instance(), first);
  // Scaling the already scaled height again would give 1350; 1800 shows that the duplicate left
  // the resolution alone.
  EXPECT_EQ(engine::Screen::height(), 1800);

  engine::SceneManager::Register("Empty", [] {});
  // The loaded scene is empty, so an instance found afterwards must be the one that outlived the
  // load.
  engine::SceneManager::LoadSceneImmediate("Empty");
  EXPECT_EQ(SetScreenResolution::Instance(), first);
  EXPECT_FLOAT_EQ(SetScreenResolution::DownScalingPercent(), 0.75f);
}

TEST_F(ScreenSettingsTest, TheDeviceTierChoosesTheFrameRateAndTheDecorations) {
  struct Case {
    bool lowEnd;
    int frameRate;
  };
  for (const Case c : {Case{false, 50}, Case{true, 30}}) {
    SCOPED_TRACE(c.lowEnd);
    testing_support::ResetEngine();
    // The tier has to be forced after the reset and before the components exist, because both of
    // them are checked without a frame in between.
    Stepdash::Quality::lowEndOverride = c.lowEnd;
    EXPECT_EQ(Stepdash::Quality::HighEnd(), !c.lowEnd);
    engine::Template settings{"Settings", [](engine::GameObject& root) {
                                auto* rate =
                                    root.AddComponent<Stepdash::SetApplicationTargetFramerate>();
                                rate->highEndTargetFramerate = 50;
                                rate->lowEndTargetFramerate = 30;
                              }};
    engine::Instantiate(settings, nullptr, {}, engine::Quaternion::Identity());
    EXPECT_EQ(engine::Screen::targetFrameRate(), c.frameRate);
    engine::GameObject* decoration = engine::GameObject::Create("Decoration");
    decoration->AddComponent<Stepdash::DestroyOnLowEnd>();
    // The decoration is already destroyed when AddComponent returns on the low tier, so code that
    // adds this component must not count on the object afterwards.
    EXPECT_EQ(decoration->isDestroyed(), c.lowEnd);
  }
  // The last row leaves the low tier forced, so this also shows that SetHighEnd(true) wins over an
  // earlier override.
  Stepdash::Quality::SetHighEnd(true);
  EXPECT_FALSE(Stepdash::Quality::LowEnd());
}

TEST_F(ScreenSettingsTest, RenderQueuesAndSortingFollowTheComponents) {
  auto material = engine::Material::Create("Shared");
  engine::GameObject* object = engine::GameObject::Create("Sprite");
  auto* renderer = engine::AddPrimitiveRenderer(object, engine::PrimitiveType::Cube, material);
  auto* queue = object->AddComponent<Stepdash::RenderQueueOverride>();
  queue->renderQueue = 3100;
  // Changing the field does nothing visible by itself here; the queue is read from the material
  // after a frame has run.
  Frames(1);
  EXPECT_EQ(material->renderQueue(), 3100);
  // With sharing off, the renderer gets a queue of its own. The shared material must stay at 3100,
  // or every other object drawn with it would change its place too.
  queue->useSharedMaterial = false;
  queue->renderQueue = 2500;
  Frames(1);
  EXPECT_EQ(renderer->material()->renderQueue(), 2500);
  EXPECT_EQ(material->renderQueue(), 3100);

  auto designated = engine::Material::Create("Designated");
  auto* byMaterial =
      engine::GameObject::Create("Queue")->AddComponent<Stepdash::RenderQueueOverride_Material>();
  byMaterial->material = designated;
  Frames(1);
  // No queue is set on this component, so 3000 comes from defaults alone.
  EXPECT_EQ(designated->renderQueue(), 3000);

  engine::Template sorted{"Sorted", [](engine::GameObject& root) {
                            engine::AddPrimitiveRenderer(&root, engine::PrimitiveType::Cube,
                                                         engine::Material::Create("Sorted"));
                            root.AddComponent<Stepdash::SortingLayer>()->orderInLayer = 7;
                          }};
  engine::GameObject* sortedObject =
      engine::Instantiate(sorted, nullptr, {}, engine::Quaternion::Identity());
  EXPECT_EQ(sortedObject->GetComponent<engine::Renderer>()->sortingOrder(), 7);
  // No layer name is given in the template, which leaves the renderer on the default layer while
  // the order still applies.
  EXPECT_EQ(sortedObject->GetComponent<engine::Renderer>()->sortingLayerName(), "Default");
}

TEST_F(ScreenSettingsTest, SpritesSortByDepthUnderTheirSortingParent) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetPosition({0, 0, 0.2f});
  auto* parentSorting = parent->AddComponent<Stepdash::SpriteDepthSorting>();
  // The middle object has no sorting component, so the child's search has to go on past its direct
  // parent.
  engine::GameObject* middle = engine::GameObject::Create("Middle", parent->transform());
  engine::Template child{"Child", [](engine::GameObject& root) {
                           engine::AddPrimitiveRenderer(&root, engine::PrimitiveType::Cube,
                                                        engine::Material::Create("Child"));
                           root.AddComponent<Stepdash::SpriteDepthSorting>()->sortingDepthOffset =
                               3;
                         }};
  engine::GameObject* childObject = engine::Instantiate(child, middle->transform(), {0, 0, 0.25f},
                                                        engine::Quaternion::Identity());
  auto* childSorting = childObject->GetComponent<Stepdash::SpriteDepthSorting>();
  EXPECT_EQ(childSorting->spriteDepthSortingParent.Get(), parentSorting)
      << "found through the middle object";
  // Depth is -100 times z, so a greater z sorts further back: 0.2 gives -20.
  EXPECT_EQ(parentSorting->SortingDepth(), -20);
  EXPECT_NEAR(childObject->transform()->localPosition().z, 0.05f, 1e-5);
  // The child is placed at world z 0.25, which is 0.05 from the middle object, or -5. Adding the
  // parent's -20 and the offset of 3 gives -22.
  EXPECT_EQ(childSorting->SortingDepth(), -20 - 5 + 3);
  Frames(1);
  EXPECT_EQ(childObject->GetComponent<engine::Renderer>()->sortingOrder(), -22);
  // Without the local z the -5 drops out, leaving -20 + 3 = -17. The depth is worked out on each
  // call, so no frame is needed to see the change.
  childSorting->useLocalZPosition = false;
  EXPECT_EQ(childSorting->SortingDepth(), -17);
}

}  // namespace
