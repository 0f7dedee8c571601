/*
 * Fires haptic feedback from its different sources, such as game phases, collisions, timers,
 * buttons and particles, and checks that it passes through the one manager. The manager logs the
 * type it was asked for and plays a vibration pattern if haptics are supported and the player has
 * left them on. Hence two measures: the log tells which type was requested, and
 * Vibration::PlayedCount() whether a pattern was really played. The disk store lets a test
 * relaunch and find the player's choice again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/platform/vibration.h"
#include "engine/render/particle_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "presentation/button_haptic_feedback.h"
#include "presentation/collision_haptic_feedback.h"
#include "presentation/haptic_feedback_manager.h"
#include "presentation/haptic_feedback_on_game_phase.h"
#include "presentation/haptic_feedback_triggers_by_package.h"
#include "presentation/haptic_play_time.h"
#include "support/disk_store_fixture.h"
#include "support/engine_fixture.h"

namespace presentation_test {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vibration;
using Stepdash::EHapticFeedbackType;
using Stepdash::HapticFeedbackManager;

// A clean engine and a store of its own, which a "next launch" reopens.
class HapticFeedbackTest : public testing_support::DiskStoreTest {
 protected:
  static HapticFeedbackManager* MakeManager(bool supported = true) {
    GameObject* object = GameObject::Create("HapticFeedbackManager");
    // The object stays inactive while the fields are set, so that the manager starts with them in
    // place. DontForce leaves the answer about support to the flag passed in.
    object->SetActive(false);
    auto* manager = object->AddComponent<HapticFeedbackManager>();
    manager->simulateHapticWithVibrationOnAndroid = supported;
    manager->editor_forceHapticSupportMode = Stepdash::ForceHapticFeedbackSupportMode::DontForce;
    object->SetActive(true);
    return manager;
  }
};

TEST_F(HapticFeedbackTest, EachTypePlaysItsPatternAndNoneIsOnlyLogged) {
  MakeManager();
  const std::vector<std::pair<EHapticFeedbackType, const char*>> cases = {
      {EHapticFeedbackType::SelectionChange, "Selection"},
      {EHapticFeedbackType::Light, "LightImpact"},
      {EHapticFeedbackType::Medium, "MediumImpact"},
      {EHapticFeedbackType::Heavy, "HeavyImpact"},
      {EHapticFeedbackType::Success, "Success"},
      {EHapticFeedbackType::Warning, "Warning"},
      {EHapticFeedbackType::Failure, "Failure"},
  };
  for (const auto& [type, pattern] : cases) {
    // A new capture for each type, so that a line logged by an earlier type cannot satisfy this
    // one's checks.
    engine::ScopedLogCapture log;
    // The count runs on through the whole test, so each play is measured as a difference.
    const int before = Vibration::PlayedCount();
    HapticFeedbackManager::TriggerHapticFeedback(type);
    EXPECT_EQ(Vibration::PlayedCount(), before + 1) << pattern;
    EXPECT_TRUE(log.Contains(std::string("TriggerHapticFeedback : ") +
                             Stepdash::HapticFeedbackTypeName(type)));
    // Headless there is no device: the sequence goes to the log.
    EXPECT_TRUE(log.Contains(std::string("Vibration : Play : ") + pattern + " : ")) << pattern;
  }
  engine::ScopedLogCapture log;
  const int before = Vibration::PlayedCount();
  HapticFeedbackManager::TriggerHapticFeedback(EHapticFeedbackType::None);
  EXPECT_EQ(Vibration::PlayedCount(), before);
  EXPECT_TRUE(log.Contains("TriggerHapticFeedback : None"));
}

// A player's choice has to silence pulses from the game phases as well as direct calls, and go on
// doing so after a relaunch.
TEST_F(HapticFeedbackTest, PhasePulsesAndTheToggleOffThatSurvivesTheNextLaunch) {
  // Built by a lambda because a relaunch needs the same scene a second time.
  auto buildScene = [] {
    MakeManager();
    auto* game = GameObject::Create("Game")->AddComponent<GameFramework::Game>();
    game->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
    GameObject* phases = GameObject::Create("PhaseHaptics");
    phases->AddComponent<Stepdash::HapticFeedbackOnGameOver>();
    phases->AddComponent<Stepdash::HapticFeedbackOnLevelCompleted>();
    phases->AddComponent<Stepdash::HapticFeedbackOnGameOverConfirmed>();
    GameObject* option = GameObject::Create("VibrationToggle");
    auto* toggle = option->AddComponent<engine::ui::Toggle>();
    option->AddComponent<Stepdash::ToggleEnableHapticFeedbackButton>();
    return std::make_pair(game, toggle);
  };
  auto [game, toggle] = buildScene();
  EXPECT_TRUE(toggle->isOn()) << "no stored preference counts as on";
  {
    engine::ScopedLogCapture log;
    game->CallFirstLoadGame();
    game->GameStart();
    game->GameOver();
    GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.Raise();
    // One failure comes from the game over itself and one from its confirmation, through two
    // separate components.
    EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : Failure"), 2);
    game->Restart();
    game->GameStart();
    game->LevelCompleted();
    EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : Success"), 1);
  }

  toggle->SetIsOn(false);
  EXPECT_EQ(engine::KeyValueStore::GetInt("HapticFeedbackUserEnable", -1), 0);
  // Taken after the switch, so the game over and the direct call below must leave the count
  // exactly here.
  const int played = Vibration::PlayedCount();
  game->Restart();
  game->GameStart();
  game->GameOver();
  HapticFeedbackManager::TriggerHapticFeedback(EHapticFeedbackType::Heavy);
  EXPECT_EQ(Vibration::PlayedCount(), played);

  Relaunch();
  auto [game2, toggle2] = buildScene();
  // The new toggle was never touched, so being off means it took its state from the store.
  EXPECT_FALSE(toggle2->isOn());
  game2->CallFirstLoadGame();
  game2->GameStart();
  game2->LevelCompleted();
  HapticFeedbackManager::TriggerHapticFeedback(EHapticFeedbackType::Heavy);
  // The count starts again from zero with the relaunch. The completed level and the direct call
  // have therefore added nothing, and the single pulse after switching back on is the first of
  // this launch.
  EXPECT_EQ(Vibration::PlayedCount(), 0);
  toggle2->SetIsOn(true);
  HapticFeedbackManager::TriggerHapticFeedback(EHapticFeedbackType::Heavy);
  EXPECT_EQ(Vibration::PlayedCount(), 1);
}

TEST_F(HapticFeedbackTest, WithoutSupportNothingPlaysAndHapticOptionsGoOnTheirFirstFrame) {
  struct Case {
    const char* name;
    bool manager;
    bool supported;
    bool optionStays;
  };
  const std::vector<Case> cases = {{"supported", true, true, true},
                                   {"not supported", true, false, false},
                                   {"no manager", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body. Without the reset a manager from the case before would still
    // answer in the one that should have none, and its pulses would still be counted.
    testing_support::ResetEngine();
    if (c.manager) MakeManager(c.supported);
    GameObject* option = GameObject::Create("VibrationOption");
    GameObject* remover = GameObject::Create("Remover");
    remover->AddComponent<Stepdash::DestroyWhenHapticNotSupported>()->objectToDestroy = option;
    // The reference turns false once the object is destroyed, where the plain pointer would be
    // left dangling.
    engine::Ref<GameObject> watched(option);
    HapticFeedbackManager::TriggerHapticFeedback(EHapticFeedbackType::Heavy);
    // Without a manager the trigger must simply do nothing. That case has supported set to false,
    // so it expects zero as well.
    EXPECT_EQ(Vibration::PlayedCount(), c.supported ? 1 : 0);
    // The removal waits for a frame, as the option may still be under construction when the
    // remover is added.
    Frames(1);
    EXPECT_EQ(static_cast<bool>(watched), c.optionStays);
  }
}

TEST_F(HapticFeedbackTest, CollisionsPickTheirBandByTagAndSpeedWithACooldown) {
  MakeManager();
  auto* feedback = GameObject::Create("Hips")->AddComponent<Stepdash::CollisionHapticFeedback>();
  feedback->active = true;
  feedback->tags = {"Ground"};
  // A band includes its lower speed but not its upper one. A speed of exactly 2 is therefore Heavy
  // and not Light, and 10 matches no band at all.
  feedback->feedbackTypesByVelocity = {{EHapticFeedbackType::Light, 0, 2},
                                       {EHapticFeedbackType::Heavy, 2, 10}};
  struct Case {
    const char* name;
    std::string tag;
    bool exclude;
    float speed;
    const char* pulse;  // null: none
  };
  const std::vector<Case> cases = {
      {"slow on the ground", "Ground", false, 1.0f, "Light"},
      {"exactly at the first band's top", "Ground", false, 2.0f, "Heavy"},
      {"above every band", "Ground", false, 10.0f, nullptr},
      {"an untagged thing", "Untagged", false, 1.0f, nullptr},
      {"excluded tag", "Ground", true, 1.0f, nullptr},
      {"anything but the excluded tag", "Ball", true, 5.0f, "Heavy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag turns the tag list around: listed tags are then the ones ignored, and "Ball" passes
    // because it is not listed.
    feedback->excludeTag = c.exclude;
    engine::ScopedLogCapture log;
    feedback->OnCollisionBegin(c.tag, nullptr, c.speed);
    // Counts the common start of the message, so a pulse of the wrong type is caught as an extra
    // one.
    EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : "), c.pulse ? 1 : 0);
    if (c.pulse) {
      EXPECT_TRUE(log.Contains(std::string("TriggerHapticFeedback : ") + c.pulse));
    }
  }
  // The body's tag counts as the collider's.
  feedback->excludeTag = false;
  const std::string bodyTag = "Ground";
  engine::ScopedLogCapture bodyLog;
  // The collider's tag alone would be refused. The body's tag is passed by pointer because it may
  // be absent, as in the calls with nullptr.
  feedback->OnCollisionBegin("Untagged", &bodyTag, 1.0f);
  EXPECT_EQ(bodyLog.Count(LogLevel::Info, "TriggerHapticFeedback : Light"), 1);

  feedback->minDurationBetweenTrigger = 0.5f;
  engine::ScopedLogCapture log;
  feedback->OnCollisionBegin("Ground", nullptr, 1.0f);
  Frames(10);  // 0.2 s
  // Only 0.2 s of the 0.5 s have passed, so this hit is swallowed.
  feedback->OnCollisionBegin("Ground", nullptr, 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : "), 1);
  Frames(16);  // 0.52 s after the first
  // A swallowed hit must not restart the wait. Counted from the first pulse, 26 frames of 0.02 s
  // make 0.52 s, but from the swallowed hit it would be just 0.32 s and this one would be lost
  // too.
  feedback->OnCollisionBegin("Ground", nullptr, 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : "), 2);

  feedback->active = false;
  // 0.6 s is longer than the cooldown, so only the inactive flag can hold this pulse back.
  Frames(30);
  feedback->OnCollisionBegin("Ground", nullptr, 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : "), 2);
}

TEST_F(HapticFeedbackTest, TimedPulsesRepeatAfterTheirFirstWait) {
  MakeManager();
  auto* timed = GameObject::Create("Timer")->AddComponent<Stepdash::HapticPlayTime>();
  timed->waitTime = 1;
  timed->loopWaitTime = 2;
  timed->feedbackType = EHapticFeedbackType::Medium;
  // Declared outside the loops because the callback reads it to turn the current frame into
  // seconds.
  int frame = 0;
  std::vector<float> times;
  engine::Subscription at(HapticFeedbackManager::onHapticFeedback, [&](EHapticFeedbackType) {
    times.push_back(static_cast<float>(frame) * 0.02f);
  });
  // 300 frames are 6 s: pulses fall at 1, 3 and 5 s, and the next would come at 7 s. The
  // tolerances below grow by one frame of 0.02 s with each wait, since the delays add up.
  for (frame = 1; frame <= 300; ++frame) engine::Engine::Frame(0.02f);
  // Each wait may end a frame late (the timer is counted down in frames).
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 1.0f, 0.03f);
  EXPECT_NEAR(times[1], 3.0f, 0.05f);
  EXPECT_NEAR(times[2], 5.0f, 0.07f);

  auto* once = GameObject::Create("Once")->AddComponent<Stepdash::HapticPlayTime>();
  once->loopCheck = false;
  engine::Ref<Stepdash::HapticPlayTime> onceRef(once);
  // The repeating timer is silenced so that the recorded times belong to the single pulse alone.
  timed->SetEnabled(false);
  times.clear();
  // Three seconds of frames leave time for a second pulse, which must not come.
  for (frame = 1; frame <= 150; ++frame) engine::Engine::Frame(0.02f);
  EXPECT_EQ(times.size(), 1u);
  EXPECT_FALSE(onceRef) << "a single pulse removes its component";
}

TEST_F(HapticFeedbackTest, ClicksAndTogglesPulseTheirTypes) {
  MakeManager();
  GameObject* buttonObject = GameObject::Create("Button");
  auto* button = buttonObject->AddComponent<engine::ui::Button>();
  buttonObject->AddComponent<Stepdash::ButtonHapticFeedback>()->feedbackType =
      EHapticFeedbackType::Medium;
  GameObject* toggleObject = GameObject::Create("Toggle");
  auto* toggle = toggleObject->AddComponent<engine::ui::Toggle>();
  auto* onToggle = toggleObject->AddComponent<Stepdash::ToggleButtonHapticFeedback>();
  onToggle->feedbackTypeOn = EHapticFeedbackType::Success;
  onToggle->feedbackTypeOff = EHapticFeedbackType::Warning;

  engine::ScopedLogCapture log;
  button->Press();
  // The toggle begins switched on, so it goes off first. Setting it to the value it already has
  // would not be a change to react to.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : Medium"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : Warning"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : Success"), 1);

  // Gone with their objects: no pulse from a dead listener.
  engine::DestroyImmediate(buttonObject->GetComponent<Stepdash::ButtonHapticFeedback>());
  button->Press();
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : Medium"), 1);
}

TEST_F(HapticFeedbackTest, FeedbackStepsAndParticleEventsPulse) {
  MakeManager();
  auto* sequence =
      GameObject::Create("Feedback")->AddComponent<packages::feedback::FeedbackSequence>();
  sequence->AddStep<Stepdash::HapticFeedbackStep>(EHapticFeedbackType::Light);
  // An inactive step stays in the sequence and is passed over when it plays.
  sequence->AddStep<Stepdash::HapticFeedbackStep>(EHapticFeedbackType::Heavy)->active = false;
  engine::ScopedLogCapture log;
  sequence->PlayFeedbacks();
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : Light"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "TriggerHapticFeedback : Heavy"), 0);

  // A playing effect's births reach the trigger through the particle events.
  GameObject* fx = GameObject::Create("Confetti");
  fx->AddComponent<engine::ParticleSystem>()->rateOverTime = 100;
  fx->AddComponent<Stepdash::EH_TriggerHapticFeedback>();
  // At 100 particles a second, five frames of 0.02 s give about ten births. The same log already
  // holds one Light pulse from the sequence, so only a count above 1 proves that the particles
  // added theirs.
  Frames(5);
  EXPECT_GT(log.Count(LogLevel::Info, "TriggerHapticFeedback : Light"), 1);
}

}  // namespace
}  // namespace presentation_test
