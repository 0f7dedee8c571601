// The leader's crown: the manager follows the anchor switched on last, the
// crown lands on a first leader at once and glides to the next for the
// distance over its velocity (never longer than its longest glide), playing
// its leave and arrival animations; in the race it is over the leader after
// each lead change, and the win feedback plays only on the player's racer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_model.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "packages/feedback/feedback_sequence.h"
#include "scenes/race_scene.h"
#include "standings/first_place_marker.h"
#include "standings/first_place_marker_anchor.h"
#include "standings/first_place_marker_animator.h"
#include "standings/first_place_marker_on_screen.h"
#include "standings/first_player_marker_manager.h"
#include "standings/placement.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace standings_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Stepdash::FirstPlaceMarker_Animator;
using Stepdash::FirstPlaceMarkerAnchor;
using Stepdash::FirstPlayerMarkerManager;
using State = FirstPlaceMarker_Animator::TransitionState;

constexpr float kDt = 0.02f;

// A manager, a crown with its animator, and anchors at chosen places.
class LeaderCrownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = GameObject::Create("Manager")->AddComponent<FirstPlayerMarkerManager>();
    GameObject* crown = GameObject::Create("Crown");
    move = crown->AddComponent<Stepdash::FirstPlaceMarker_MoveToAnchor>();
    auto* marker = crown->AddComponent<Stepdash::FirstPlaceMarker>();
    marker->moveToAnchor = move;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", true));
    controller->AddState("LeaveAnchor", std::make_shared<engine::AnimationClip>("Leave", true));
    controller->layers[0].defaultState = "Idle";
    animator = crown->AddComponent<engine::Animator>(controller);
    animation = crown->AddComponent<FirstPlaceMarker_Animator>();
    animation->firstPlaceMarker = marker;
    animation->animator = animator;
    glides = 0;
    glideToken = move->onAnchorChange.Subscribe([this](FirstPlaceMarkerAnchor*) { ++glides; });
    Frames(1);
  }
  void TearDown() override {
    move->onAnchorChange.Unsubscribe(glideToken);
    EngineTest::TearDown();
  }

  static FirstPlaceMarkerAnchor* Anchor(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetActive(false);
    return go->AddComponent<FirstPlaceMarkerAnchor>();
  }
  static void Lead(FirstPlaceMarkerAnchor* from, FirstPlaceMarkerAnchor* to) {
    to->gameObject()->SetActive(true);
    if (from) from->gameObject()->SetActive(false);
  }
  Vector3 CrownAt() const { return move->transform()->position(); }
  // Frames until the glide has landed, in seconds (past `limit`: -1).
  float GlideSeconds(float limit = 2) const {
    float t = 0;
    while (move->newAnchorTransitionInProgress) {
      Frames(1, kDt);
      t += kDt;
      if (t > limit) return -1;
    }
    return t;
  }

  FirstPlayerMarkerManager* manager = nullptr;
  Stepdash::FirstPlaceMarker_MoveToAnchor* move = nullptr;
  engine::Animator* animator = nullptr;
  FirstPlaceMarker_Animator* animation = nullptr;
  int glides = 0;
  uint64_t glideToken = 0;
};

TEST_F(LeaderCrownTest, TheFirstLeaderIsCrownedAtOnceAndLaterOnesAfterAGlideSizedByTheDistance) {
  FirstPlaceMarkerAnchor* a = Anchor("A", {0, 1, 0});
  FirstPlaceMarkerAnchor* near = Anchor("Near", {3, 1, 0});
  FirstPlaceMarkerAnchor* far = Anchor("Far", {3, 1, 20});
  EXPECT_EQ(manager->CurrentAnchor(), nullptr) << "nobody leads before the start";

  Lead(nullptr, a);
  Frames(1, kDt);
  EXPECT_EQ(move->Anchor(), a);
  EXPECT_LT(Vector3::Distance(CrownAt(), a->Position()), 1e-4f) << "at once";
  EXPECT_EQ(glides, 0);
  EXPECT_EQ(animation->transitionState, State::ReachedDestination);

  struct Case {
    const char* name;
    FirstPlaceMarkerAnchor* from;
    FirstPlaceMarkerAnchor* to;
    float longest;
  };
  const Case cases[] = {
      {"3 units", a, near, 0.3f},     // 3 / 10
      {"20 units", near, far, 0.5f},  // capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 before = CrownAt();
    const int glidesBefore = glides;
    Lead(c.from, c.to);
    Frames(1, kDt);
    EXPECT_EQ(move->Anchor(), c.to);
    EXPECT_EQ(glides, glidesBefore + 1);
    // No jump on the change frame: at most the glide's first step.
    EXPECT_LT(Vector3::Distance(CrownAt(), before),
              0.1f * Vector3::Distance(before, c.to->Position()));
    const float seconds = GlideSeconds();
    EXPECT_GT(seconds, 0.05f) << "a glide, not a jump";
    EXPECT_LE(seconds, c.longest + kDt);
    EXPECT_LT(Vector3::Distance(CrownAt(), c.to->Position()), 1e-4f);
  }

  // The crown follows its leader as it runs on.
  far->transform()->SetPosition({4, 1, 25});
  Frames(1, kDt);
  EXPECT_LT(Vector3::Distance(CrownAt(), far->Position()), 1e-4f);

  // Nobody leads: the crown stays where it was.
  const Vector3 last = CrownAt();
  far->gameObject()->SetActive(false);
  Frames(2, kDt);
  EXPECT_EQ(manager->CurrentAnchor(), nullptr);
  EXPECT_LT(Vector3::Distance(CrownAt(), last), 1e-4f);
}

TEST_F(LeaderCrownTest, AGlideLeavesWithItsAnimationAndArrivesWithItsTrigger) {
  FirstPlaceMarkerAnchor* a = Anchor("A", {0, 1, 0});
  FirstPlaceMarkerAnchor* b = Anchor("B", {0, 1, 8});
  FirstPlaceMarkerAnchor* close = Anchor("Close", {0, 1, 8.3f});
  Lead(nullptr, a);
  Frames(1, kDt);
  Lead(a, b);
  Frames(1, kDt);
  EXPECT_EQ(animation->transitionState, State::WaitForLeaving);
  std::vector<State> seen{animation->transitionState};
  bool left = false;
  while (move->newAnchorTransitionInProgress || seen.back() != State::ReachedDestination) {
    Frames(1, kDt);
    if (animation->transitionState != seen.back()) seen.push_back(animation->transitionState);
    left = left || animator->GetCurrentAnimatorStateInfo(0).name == "LeaveAnchor";
    ASSERT_LT(seen.size(), 5u);
    if (seen.size() > 3) break;
  }
  EXPECT_EQ(seen, (std::vector<State>{State::WaitForLeaving, State::InProgress,
                                      State::ReachedDestination}));
  EXPECT_TRUE(left) << "the leave animation played";

  // A new leader within reach: no leave, no arrival.
  Lead(b, close);
  Frames(1, kDt);
  EXPECT_EQ(animation->transitionState, State::ReachedDestination);
}

TEST_F(LeaderCrownTest, AnAnchorOnBeforeItsManagerIsAdoptedAndAGoneOneIsDropped) {
  engine::DestroyImmediate(manager->gameObject());
  FirstPlaceMarkerAnchor* early = Anchor("Early", {0, 1, 0});
  early->gameObject()->SetActive(true);
  auto* late = GameObject::Create("LateManager")->AddComponent<FirstPlayerMarkerManager>();
  EXPECT_EQ(late->CurrentAnchor(), early);
  Frames(1, kDt);
  EXPECT_EQ(move->Anchor(), early);
  // Its racer destroyed: nobody leads, and the crown does not point at it.
  engine::DestroyImmediate(early->gameObject());
  Frames(1, kDt);
  EXPECT_EQ(late->CurrentAnchor(), nullptr);
  Frames(1, kDt);
  EXPECT_EQ(animation->transitionState, State::ReachedDestination);
}

// The real race: no crown on the cover; from the start tap the crown is over
// whichever racer holds rank 1 at the end of every frame, through the lead
// changes of the opponents' race; landing on the player's racer plays the
// win feedback, landing on an opponent does not; it leaves with the race.
class RaceCrownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::KeyValueStore::Open(":memory:");
    GameFramework::SimpleGame::LevelManager::ResetOverrides();
    GameFramework::SimpleGame::LevelManager::levelOverride = 12;
    GameFramework::SimpleGame::LevelManager::reseedOverride = 3;
    scenes::RegisterRaceScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(3);
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameFramework::SimpleGame::LevelManager::ResetOverrides();
    engine::KeyValueStore::Close();
  }
  static const Stepdash::Player* Leader() {
    std::vector<Stepdash::Player*> players;
    engine::FindObjectsOfType(players);
    for (const Stepdash::Player* p : players) {
      if (p->placement->Value() == 1) return p;
    }
    return nullptr;
  }
  static const Stepdash::Player* Crowned() {
    const FirstPlaceMarkerAnchor* anchor = FirstPlayerMarkerManager::Instance()->CurrentAnchor();
    return anchor ? anchor->player.Get() : nullptr;
  }
  // The player's racer lifted onto step `index`, as if it had run there.
  static void PlayerTo(int index) {
    Stepdash::Character* player =
        Stepdash::PlayerManager::Instance()->MainPlayer()->character.Get();
    const Stepdash::Step* step = Stepdash::Stairs::Instance()->stepSpawner->GetStep(index);
    const Vector3 delta =
        step->TopCenter() + Vector3(0, 0.6f, 0) - player->body->Position_Physical();
    for (const auto& ref : player->model->rigidbodies) {
      if (engine::Rigidbody* body = ref.Get()) body->SetPosition(body->position() + delta);
    }
  }
  // Frames until the crown has landed, the crown over the rank-1 racer at
  // the end of each; whether the win feedback played.
  static bool Land(packages::feedback::FeedbackSequence* win, int* changes) {
    bool played = false;
    const Stepdash::Player* last = Leader();
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      EXPECT_EQ(Crowned(), Leader()) << "frame " << i;
      if (Leader() != last) ++*changes;
      last = Leader();
      played = played || win->IsPlaying();
    }
    return played;
  }
};

TEST_F(RaceCrownTest, TheCrownIsOverTheLeaderAfterEveryLeadChange) {
  EXPECT_EQ(FirstPlayerMarkerManager::Instance()->CurrentAnchor(), nullptr) << "not on the cover";
  GameFramework::Game::Instance()->GameStart();
  auto* win = GameObject::Find("LeaderCrown")
                  ->transform()
                  ->Find("Crown")
                  ->gameObject()
                  ->GetComponent<packages::feedback::FeedbackSequence>();
  ASSERT_NE(win, nullptr);
  // The opponents' own race first (however often they swap the lead).
  int changes = 0;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Land(win, &changes));
  ASSERT_NE(Leader(), nullptr);

  // The player's racer takes the lead, then hands it back.
  const Stepdash::Player* human = Stepdash::PlayerManager::Instance()->MainPlayer();
  const int before = changes;
  PlayerTo(Stepdash::Stairs::Instance()->StepCount() - 20);
  EXPECT_TRUE(Land(win, &changes)) << "the crown lands on the player";
  EXPECT_EQ(Crowned(), human);
  PlayerTo(1);
  EXPECT_FALSE(Land(win, &changes)) << "and leaves for an opponent without it";
  EXPECT_NE(Crowned(), human);
  EXPECT_GE(changes, before + 2);

  // Shown over the leader during the race, gone with the race's end.
  const auto* onScreen =
      GameObject::Find("FirstPlaceMarker")->GetComponent<Stepdash::FirstPlaceMarker_OnScreen>();
  EXPECT_TRUE(onScreen->IsShown());
  GameFramework::Game::Instance()->LevelCompleted();
  Frames(2);
  EXPECT_FALSE(onScreen->IsShown());
}

}  // namespace
}  // namespace standings_test
