/*
 * Follows a boost from the pad to the racer: the hips enter a pad's trigger, the boost raises the
 * movement's forward speed scale for a time, and bursts, shakes and vibrations go with it. The
 * fixture builds the managers, a main player and an opponent in the active scene. Some tests place
 * a racer on a pad and let frames run, others call Boost and Tick directly to control the time
 * exactly. A frame is 0.02 s, which the frame counts rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_boost.h"
#include "characters/character_kill_y.h"
#include "characters/character_model.h"
#include "characters/character_move_collider.h"
#include "characters/characters_fixture.h"
#include "characters/view_shake_manager.h"
#include "characters/view_shaker.h"
#include "course/boost_manager.h"
#include "course/boost_pad.h"
#include "course/boost_pad_trigger_boost.h"
#include "engine/core/log.h"
#include "presentation/haptic_feedback_manager.h"

namespace characters_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A racer whose hips are a move collider, with a boost whose bursts are
// named so the test can tell them apart; the shakes and vibrations asked
// for are recorded.
class BoostTest : public RacersTest {
 protected:
  // Both racers are built alike and differ only in where they stand. SetMainPlayer is what makes
  // one of them the player whose pads count, as the opponent's test shows.
  void SetUp() override {
    RacersTest::SetUp();
    engine::GameObject* view = engine::GameObject::Create("Views");
    shaker = view->AddComponent<Stepdash::ViewShaker>();
    view->AddComponent<Stepdash::ViewShakeManager>()->shakers.emplace_back(shaker);
    MakeStartedGame();
    players = engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
    engine::GameObject::Create("Haptics")->AddComponent<Stepdash::HapticFeedbackManager>();
    tuning = engine::GameObject::Create("BoostManager")->AddComponent<Stepdash::BoostManager>();
    human = MakeBoostRacer({0, 0, 0});
    opponent = MakeBoostRacer({5, 0, 0});
    players->SetMainPlayer(human.player);
  }

  // The build function leaves the object empty; the template's name is all that matters, because
  // CountObjects finds the bursts by it.
  static engine::Template Burst(const char* name) {
    return engine::Template{name, [](engine::GameObject&) {}};
  }

  // The root stays inactive while components are added and linked, so that none of them starts
  // with its references still unset. Switching it on comes last, after the position is set.
  TestRacer MakeBoostRacer(const Vector3& position) {
    engine::GameObject* root = engine::GameObject::Create("Racer");
    root->SetActive(false);
    TestRacer r = BuildTestRacer(*root);
    auto* model = root->AddComponent<Stepdash::CharacterModel>();
    model->character = r.character;
    r.character->model = model;
    // The marker sits on the object that carries the rigidbody, not on the root, since that is the
    // body that meets the pad.
    r.rigidbody->gameObject()->AddComponent<Stepdash::Character_MoveCollider>()->characterModel =
        model;
    auto* boost = root->AddComponent<Stepdash::Character_Boost>();
    boost->character = r.character;
    boost->boostFxPrefab_initial = Burst("InitialBurst");
    boost->boostFxPrefab_secondary = Burst("SecondaryBurst");
    r.character->boost = boost;
    root->transform()->SetPosition(position);
    root->SetActive(true);
    return r;
  }

  // The box reaches 0.25 to each side of its centre. Racers start at z 0 and the pads lie at 3 and
  // 6, so contact comes only when a test places a racer there.
  static Stepdash::BoostPad* MakePad(const Vector3& position) {
    engine::GameObject* object = engine::GameObject::Create("Pad");
    object->transform()->SetPosition(position);
    auto* pad = object->AddComponent<Stepdash::BoostPad>();
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.5f, 0.5f, 0.5f};
    object->AddComponent<Stepdash::BoostPad_TriggerBoost>()->boostPad = pad;
    return pad;
  }

  // The scene can still list an object that is already destroyed, so those are left out of the
  // count.
  static int CountObjects(const std::string& name) {
    int n = 0;
    for (const auto& object : engine::Scene::Active().objects()) {
      if (!object->isDestroyed() && object->name() == name) ++n;
    }
    return n;
  }

  Stepdash::PlayerManager* players = nullptr;
  Stepdash::BoostManager* tuning = nullptr;
  TestRacer human;
  TestRacer opponent;
  Stepdash::ViewShaker* shaker = nullptr;
};

TEST_F(BoostTest, TwoPadsHalfASecondApartChainAndHoldTheScaleUntilASecondAfterTheSecond) {
  MakePad({0, 0, 3});
  MakePad({0, 0, 6});
  engine::ScopedLogCapture log;
  Frames(1);
  EXPECT_EQ(human.movement->forwardSpeedScale, 1) << "1 from the first frame";

  human.PlaceAt({0, 0, 3});
  Frames(1);
  Stepdash::Character_Boost* boost = human.character->boost.Get();
  ASSERT_TRUE(boost->IsBoosting());
  EXPECT_EQ(CountObjects("InitialBurst"), 1);
  // The first pad of a row: the light shake and the "None" vibration.
  ASSERT_TRUE(shaker->IsShaking());
  EXPECT_FLOAT_EQ(shaker->amplitude, 0.5f);
  // The tolerance is a little over one frame of 0.02 s, because the shake may already have lost a
  // frame when it is read: 0.1 and 0.08 both pass.
  EXPECT_NEAR(shaker->timeRemaining, 0.1f, 0.021f);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "TriggerHapticFeedback : None"), 1);
  EXPECT_FLOAT_EQ(human.movement->forwardSpeedScale, 1.5f);

  Frames(24);  // 0.5 s after the first pad
  human.PlaceAt({0, 0, 6});
  Frames(1);
  // The second pad is reached while the first boost still runs, so it gets the secondary burst.
  // The initial count must stay at 1, which shows that the row was not started afresh.
  EXPECT_EQ(CountObjects("SecondaryBurst"), 1);
  EXPECT_EQ(CountObjects("InitialBurst"), 1);
  ASSERT_TRUE(shaker->IsShaking());
  EXPECT_FLOAT_EQ(shaker->amplitude, 1);
  EXPECT_NEAR(shaker->timeRemaining, 0.25f, 0.021f);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "TriggerHapticFeedback : Heavy"), 1);

  // The second boost runs a full second from its own pad.
  Frames(48);
  // 48 frames are 0.96 s, just short of the second pad's full second, and two more reach its end.
  // Counted from the first pad, the boost would have been over about half a second earlier.
  EXPECT_TRUE(boost->IsBoosting());
  EXPECT_FLOAT_EQ(human.movement->forwardSpeedScale, 1.5f);
  Frames(2);
  EXPECT_FALSE(boost->IsBoosting());
  EXPECT_EQ(human.movement->forwardSpeedScale, 1);
}

TEST_F(BoostTest, AnOpponentOnAPadIsNotBoosted) {
  MakePad({5, 0, 3});
  std::vector<Stepdash::Character*> boosted;
  // The event is shared by all racers, so an empty list shows that nobody was boosted, the human
  // included.
  engine::Subscription s(Stepdash::Character_Boost::onBoost,
                         [&](Stepdash::Character* c, float, float) { boosted.push_back(c); });
  opponent.PlaceAt({5, 0, 3});
  Frames(3);
  EXPECT_TRUE(boosted.empty());
  EXPECT_FALSE(opponent.character->boost->IsBoosting());
  EXPECT_EQ(opponent.movement->forwardSpeedScale, 1);
  EXPECT_FALSE(shaker->IsShaking());
}

// Scale and time each keep the larger value. Boost(2, 1) and half a second leave 2 and 0.5, which
// 1.2 and 0.1 cannot change. After 0.49 s more, 0.01 s remains and the scale is still 2; the next
// 0.02 s passes the end and restores 1.
TEST_F(BoostTest, AWeakerBoostNeitherLowersTheScaleNorShortensTheBoost) {
  Stepdash::Character_Boost* boost = human.character->boost.Get();
  boost->Boost(2, 1);
  boost->Tick(0.5f);
  boost->Boost(1.2f, 0.1f);
  EXPECT_FLOAT_EQ(boost->currentSpeedScale, 2);
  EXPECT_FLOAT_EQ(boost->boostTimeRemaining, 0.5f);
  boost->Tick(0.49f);
  EXPECT_FLOAT_EQ(human.movement->forwardSpeedScale, 2);
  boost->Tick(0.02f);
  EXPECT_EQ(human.movement->forwardSpeedScale, 1);
}

TEST_F(BoostTest, TheBurstStreamsBehindAndStandingStillKeepsItUpright) {
  struct Case {
    Vector3 velocity;
    Vector3 forward;
  };
  // The first two cases move sideways and ahead, and the burst points the opposite way with the
  // fall left out. The last two, falling straight down and standing still, give a zero direction
  // and must fall back to facing along z.
  const Case cases[] = {{{3, -2, 0}, {-1, 0, 0}},
                        {{0, 0, 4}, {0, 0, -1}},
                        {{0, -5, 0}, {0, 0, 1}},
                        {{0, 0, 0}, {0, 0, 1}}};
  Stepdash::Character_Boost* boost = human.character->boost.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "velocity " << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z);
    engine::GameObject* burst =
        boost->CreateBoostFx(Burst("Fx"), {1, 2, 3}, Vector3(-c.velocity.x, 0, -c.velocity.z));
    ASSERT_NE(burst, nullptr);
    const Quaternion q = burst->transform()->rotation();
    // Turning toward a zero direction can easily divide by a zero length, so the rotation is
    // checked for values that are not finite.
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                std::isfinite(q.w));
    // Both vectors have length 1, so their dot product reaches 1 only when they point the same
    // way.
    EXPECT_NEAR(Vector3::Dot(q * Vector3(0, 0, 1), c.forward), 1, 1e-5f);
    EXPECT_LT((burst->transform()->position() - Vector3(1, 2, 3)).magnitude(), 1e-5f);
  }
}

TEST_F(BoostTest, WithoutABoostManagerPadsAreSkippedWithAWarning) {
  // Destroyed at once and not at the end of a frame, so the manager is already gone when the racer
  // touches the pad.
  engine::DestroyImmediate(tuning->gameObject());
  MakePad({0, 0, 3});
  engine::ScopedLogCapture log;
  human.PlaceAt({0, 0, 3});
  Frames(2);
  EXPECT_FALSE(human.character->boost->IsBoosting());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "BoostPad_TriggerBoost : OnTriggerEnter : no BoostManager"),
            1);
  // A boost asked for directly still runs, without its feedback.
  human.character->boost->Boost(1.5f, 1);
  // Scale and duration come from the caller here, so the boost can run without the manager; what
  // is lost is the shake.
  EXPECT_TRUE(human.character->boost->IsBoosting());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Character_Boost : Boost : no BoostManager"), 1);
  EXPECT_FALSE(shaker->IsShaking());
}

// The check comes round again while the racer is far below, yet five frames must give one warning
// and not five, and the racer stays alive.
TEST_F(BoostTest, WithoutAKillPlaneFallsAreSkippedWithOneWarning) {
  auto* killY = human.character->gameObject()->AddComponent<Stepdash::Character_KillY>();
  killY->character = human.character;
  engine::ScopedLogCapture log;
  human.PlaceAt({0, -500, 0});
  Frames(5);
  EXPECT_TRUE(human.character->IsAlive());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Character_KillY : CheckKill : no KillYPlane"), 1);
}

}  // namespace
}  // namespace characters_test
