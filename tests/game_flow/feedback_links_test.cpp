/*
 * Checks the small components that tie animation events and interface opacity to other objects.
 * For feedback, an animation event or a direct call gives the handler an index into its list, and
 * call steps count which sequences really played. For opacity, a source alpha is set, one frame
 * runs, and the alpha that arrived at the target is read back. Bad indexes, disabled entries and
 * shared materials are covered as the cases where a link must do nothing or leave something alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game_flow/opacity_links.h"
#include "game_flow/play_feedback_event_handler.h"
#include "packages/feedback/feedback_sequence.h"
#include "support/engine_fixture.h"

namespace {

using packages::feedback::CallStep;
using packages::feedback::FeedbackSequence;

class FeedbackLinksTest : public testing_support::EngineTest {};

// An animation whose event names entries 1 and then 7 of a two-entry list.
std::shared_ptr<engine::AnimatorController> Calling(int first, int second) {
  auto clip = std::make_shared<engine::AnimationClip>("Hit");
  for (int i = 0; i < 2; ++i) {
    engine::AnimationEvent event;
    // The events lie at 0.05 s and 0.15 s of the clip.
    event.time = 0.05f + 0.1f * static_cast<float>(i);
    event.functionName = "PlayFeedback";
    event.intParameter = i == 0 ? first : second;
    clip->AddEvent(event);
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Hit", clip);
  controller->layers[0].defaultState = "Hit";
  return controller;
}

TEST_F(FeedbackLinksTest, AnAnimationEventPlaysItsEntryAndANameOutsideTheListOnlyWarns) {
  engine::GameObject* object = engine::GameObject::Create("LockedBlock");
  // The object stays inactive until the list is filled, the animator added and the log capture
  // open, so no event can fire before the test is ready to see it.
  object->SetActive(false);
  auto* handler = object->AddComponent<GameFramework::PlayFeedbackEventHandler>();
  int played[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    auto* sequence = engine::GameObject::Create("Feedback" + std::to_string(i))
                         ->AddComponent<FeedbackSequence>();
    // The index is captured by value because the step runs long after the loop variable is gone,
    // while played outlives the frames run below.
    sequence->AddStep<CallStep>([&played, i] { ++played[i]; });
    handler->feedbackList.emplace_back(sequence);
  }
  object->AddComponent<engine::Animator>(Calling(1, 7));
  engine::ScopedLogCapture log;
  object->SetActive(true);
  // 15 frames of 0.02 s make 0.3 s, which passes both events.
  Frames(15, 0.02f);
  EXPECT_EQ(played[0], 0);
  EXPECT_EQ(played[1], 1);
  // Index 7 is outside the two entries. It must give exactly one warning naming the index and the
  // object, and must not stop the valid entry from playing.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "PlayFeedbackEventHandler : PlayFeedback : no feedback 7 on LockedBlock"),
            1);
}

TEST_F(FeedbackLinksTest, AnInactiveEntryPlaysNothing) {
  auto* handler = engine::GameObject::Create("Handler")
                      ->AddComponent<GameFramework::PlayFeedbackEventHandler>();
  auto* sequence = engine::GameObject::Create("Feedback")->AddComponent<FeedbackSequence>();
  int played = 0;
  sequence->AddStep<CallStep>([&played] { ++played; });
  handler->feedbackList.emplace_back(sequence);
  // Only the sequence component is switched off and its object stays active, so the handler has to
  // respect the component's own state.
  sequence->SetEnabled(false);
  handler->PlayFeedback(0);
  EXPECT_EQ(played, 0);
  sequence->SetEnabled(true);
  handler->PlayFeedback(0);
  EXPECT_EQ(played, 1);
}

TEST_F(FeedbackLinksTest, RenderersFadeWithTheGroupAndKeepTheirColourAndTheSharedMaterial) {
  auto shared = engine::Material::Create("Shared", engine::Color(0.2f, 0.4f, 0.6f, 1));
  engine::GameObject* box = engine::GameObject::Create("Box");
  engine::Renderer* renderer =
      engine::AddPrimitiveRenderer(box, engine::PrimitiveType::Cube, shared);
  engine::GameObject* ui = engine::GameObject::Create("Panel");
  auto* group = ui->AddComponent<engine::ui::CanvasGroup>();
  auto* link = ui->AddComponent<GameFramework::LinkCanvasGroupAlphaToRendererMaterialAlpha>();
  link->canvasGroupFrom = group;
  link->renderers.emplace_back(renderer);
  group->alpha = 0.4f;
  Frames(1);
  const engine::Color faded = renderer->material()->color;
  EXPECT_FLOAT_EQ(faded.a, 0.4f);
  EXPECT_FLOAT_EQ(faded.r, 0.2f);
  EXPECT_FLOAT_EQ(faded.b, 0.6f);
  // The fade must land in the renderer's own material. Writing it to the shared one would fade
  // every other renderer that uses it.
  EXPECT_FLOAT_EQ(shared->color.a, 1.0f);
}

TEST_F(FeedbackLinksTest, AGroupFollowsAnElementsOpacityScaled) {
  engine::GameObject* ui = engine::GameObject::Create("Panel");
  auto* image = ui->AddComponent<engine::ui::Image>();
  auto* group = engine::GameObject::Create("Group")->AddComponent<engine::ui::CanvasGroup>();
  auto* link = ui->AddComponent<GameFramework::LinkCanvasRendererAlphaToCanvasGroupAlpha>();
  link->canvasFrom = image;
  link->canvasGroupTo = group;
  link->scale = 0.5f;
  image->SetRendererAlpha(0.25f);
  Frames(1);
  // The expected value is 1 - 0.5 * (1 - 0.25) = 0.625: the scale shrinks the distance from full
  // opacity. Multiplying the alpha itself by the scale would give 0.125.
  EXPECT_FLOAT_EQ(group->alpha, 0.625f);
}

}  // namespace
