/*
 * Checks when a feedback sequence runs its steps and how a scale punch leaves its target. Each
 * test adds steps to one shared sequence, calls PlayFeedbacks and moves time on with fixed frames,
 * so delays and scales can be worked out exactly. Call steps log their name and the time they ran;
 * punch steps are judged by the target's scale.
 */
#include "packages/feedback/feedback_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using packages::feedback::CallStep;
using packages::feedback::FeedbackSequence;
using packages::feedback::ScalePunchStep;

// Holds a sequence made anew for each test, and the log its call steps write to.
class FeedbackSequenceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sequence = engine::GameObject::Create("Feedback")->AddComponent<FeedbackSequence>();
  }

  FeedbackSequence* sequence = nullptr;
  std::vector<std::string> calls;

  void Call(const std::string& name, float delay, bool active = true) {
    // The name is captured by value because the step runs long after this call has returned.
    CallStep* step = sequence->AddStep<CallStep>([this, name] {
      // Time is logged in whole hundredths of a second, so a step run at 0.1 s reads "sound@10".
      calls.push_back(name + "@" + std::to_string(static_cast<int>(sequence->Elapsed() * 100)));
    });
    step->delay = delay;
    step->active = active;
  }
};

// Each step starts on the first frame at or past its delay; an inactive one never.
TEST_F(FeedbackSequenceTest, StepsStartAtTheirDelaysAndInactiveOnesAreSkipped) {
  Call("haptic", 0);
  Call("sound", 0.1f);
  Call("off", 0.05f, false);
  Call("shake", 0.3f);
  sequence->PlayFeedbacks();
  // A step without delay runs inside PlayFeedbacks, before any frame has passed.
  EXPECT_EQ(calls, std::vector<std::string>{"haptic@0"});
  Frames(20, 0.05f);
  EXPECT_EQ(calls, (std::vector<std::string>{"haptic@0", "sound@10", "shake@30"}));
  EXPECT_FALSE(sequence->IsPlaying());
}

TEST_F(FeedbackSequenceTest, AScalePunchSwellsAndComesBackToItsRestScale) {
  engine::Transform* target = engine::GameObject::Create("Button")->transform();
  // A rest scale other than 1 shows that the amount multiplies it: 2 * (1 + 0.5) = 3 at the top,
  // where adding would give 2.5.
  target->SetLocalScale({2, 2, 2});
  ScalePunchStep* punch = sequence->AddStep<ScalePunchStep>();
  punch->target = target;
  punch->amount = 0.5f;
  punch->duration = 0.2f;
  sequence->PlayFeedbacks();
  // Two frames of 0.05 s are half of the 0.2 s duration.
  Frames(2, 0.05f);
  EXPECT_NEAR(target->localScale().x, 3.0f, 1e-3f) << "the top of the swell, half way";
  Frames(2, 0.05f);
  EXPECT_NEAR(target->localScale().x, 2.0f, 1e-4f);
  EXPECT_FALSE(sequence->IsPlaying());
}

// Played again half way, the punch ends at rest first and swells from there,
// never from its swollen scale.
TEST_F(FeedbackSequenceTest, PlayingAgainWhileRunningStartsOverFromTheRestScale) {
  engine::Transform* target = engine::GameObject::Create("Button")->transform();
  ScalePunchStep* punch = sequence->AddStep<ScalePunchStep>();
  punch->target = target;
  punch->amount = 0.5f;
  punch->duration = 0.2f;
  sequence->PlayFeedbacks();
  Frames(2, 0.05f);
  // Taking the scale of this moment, 1.5, as the rest scale would leave the target at 1.5 in the
  // end.
  sequence->PlayFeedbacks();
  Frames(4, 0.05f);
  EXPECT_NEAR(target->localScale().x, 1.0f, 1e-4f);
  // Switched off mid-punch, it is put back at once.
  sequence->PlayFeedbacks();
  Frames(1, 0.05f);
  // No frame follows before the check, so the rest scale must be restored within SetActive itself.
  sequence->gameObject()->SetActive(false);
  EXPECT_NEAR(target->localScale().x, 1.0f, 1e-4f);
}

TEST_F(FeedbackSequenceTest, UnscaledSequencesRunThroughAPause) {
  Call("late", 0.1f);
  sequence->unscaledTime = true;
  engine::Time::SetTimeScale(0);
  sequence->PlayFeedbacks();
  // At time scale 0 the scaled clock stands still, while the real one gains 0.15 s, enough for the
  // 0.1 s delay.
  Frames(3, 0.05f);
  // The time scale is global, so it is put back as soon as the frames are done.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(calls.size(), 1u) << "the real clock moved it on";
}

}  // namespace
