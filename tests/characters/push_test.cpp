/*
 * Checks how one racer's boost shoves another aside through a trigger volume. The fixture stands
 * two racers 0.5 units apart, inside the volume's 0.6 radius, and makes the pusher the main
 * player. Two tests hand a collider straight to TryToPush, so they run no frames and need no
 * physics contact. The timed test starts a boost instead and lets the frames switch the volume on.
 * Results are read from the target's push state, its movement's additional velocity and the view
 * shaker.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/character_boost.h"
#include "characters/character_model.h"
#include "characters/character_move_collider.h"
#include "characters/character_push.h"
#include "characters/characters_fixture.h"
#include "characters/push_character.h"
#include "characters/push_character_trigger.h"
#include "characters/push_character_trigger_activator.h"
#include "characters/view_shake_manager.h"
#include "characters/view_shaker.h"
#include "presentation/activator.h"

namespace characters_test {
namespace {

using engine::Vector3;

// Two racers with boost and push; the pusher carries a push volume on its
// hips like the figure's, switched on only while it boosts.
class PushTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    engine::GameObject* view = engine::GameObject::Create("Views");
    shaker = view->AddComponent<Stepdash::ViewShaker>();
    view->AddComponent<Stepdash::ViewShakeManager>()->shakers.emplace_back(shaker);
    MakeStartedGame();
    players = engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
    pusher = MakePushRacer({0, 0, 0});
    // The offset (0.3, 0, 0.4) has length 0.5, so the target starts within the volume's reach and
    // is pushed along (0.6, 0, 0.8).
    target = MakePushRacer({0.3f, 0, 0.4f});
    players->SetMainPlayer(pusher.player);
    trigger = AttachVolume(pusher);
  }
  // The root stays inactive until the components refer to each other and the position is set, so
  // activation finds a fully wired racer. A component added here should be linked before the final
  // SetActive(true).
  TestRacer MakePushRacer(const Vector3& position) {
    engine::GameObject* root = engine::GameObject::Create("Racer");
    root->SetActive(false);
    TestRacer r = BuildTestRacer(*root);
    auto* model = root->AddComponent<Stepdash::CharacterModel>();
    model->character = r.character;
    model->rigidbodyRoot = r.rigidbody;
    r.character->model = model;
    // This sits on the same object as the collider that TargetCollider returns, which links a
    // touched collider to its character model.
    r.rigidbody->gameObject()->AddComponent<Stepdash::Character_MoveCollider>()->characterModel =
        model;
    auto* boost = root->AddComponent<Stepdash::Character_Boost>();
    boost->character = r.character;
    r.character->boost = boost;
    auto* push = root->AddComponent<Stepdash::Character_Push>();
    push->character = r.character;
    r.character->push = push;
    root->transform()->SetPosition(position);
    root->SetActive(true);
    return r;
  }

  // Goes through the prefab and AttachTo rather than adding the parts by hand, so the attaching
  // itself is tested too. The second AttachTo call must return the first instance. The result is
  // null if nothing was attached.
  static Stepdash::PushCharacterTrigger* AttachVolume(const TestRacer& r) {
    Stepdash::CharacterModel* model = r.character->model.Get();
    model->pushCharacterPrefab = engine::Template{
        "Push", [](engine::GameObject& root) {
          auto* push = root.AddComponent<Stepdash::PushCharacter>();
          engine::GameObject* volume = engine::GameObject::Create("Volume", root.transform());
          auto* sphere = volume->AddComponent<engine::SphereCollider>();
          sphere->isTrigger = true;
          sphere->radius = 0.6f;
          volume->AddComponent<Stepdash::PushCharacterTrigger>()->pushCharacter = push;
          auto* activator = root.AddComponent<Stepdash::Activator>();
          // Group 0 stays empty and group 1 holds the volume, so the volume belongs to just one of
          // the two states.
          activator->activationGroups.resize(2);
          activator->activationGroups[1].objects.emplace_back(volume);
          auto* on = root.AddComponent<Stepdash::PushCharacterTriggerActivator>();
          on->pushCharacter = push;
          on->activator = activator;
        }};
    Stepdash::PushCharacter* push = Stepdash::PushCharacter::AttachTo(*model);
    EXPECT_NE(push, nullptr);
    EXPECT_EQ(Stepdash::PushCharacter::AttachTo(*model), push) << "attached once";
    // The argument true includes inactive children; the volume is off while its racer is not
    // boosting.
    return push ? push->GetComponentInChildren<Stepdash::PushCharacterTrigger>(true) : nullptr;
  }

  engine::Collider* TargetCollider() const {
    return target.rigidbody->gameObject()->GetComponent<engine::Collider>();
  }

  Stepdash::PlayerManager* players = nullptr;
  TestRacer pusher;
  TestRacer target;
  Stepdash::PushCharacterTrigger* trigger = nullptr;
  Stepdash::ViewShaker* shaker = nullptr;
};

TEST_F(PushTest, WhoMayPushWhom) {
  struct Case {
    bool pusherFlag;
    bool targetFlag;
    bool targetCantDuringBoost;
    bool targetBoosting;
    bool pushes;
  };
  const Case cases[] = {
      {true, true, false, false, false},  // the defaults: never
      {true, true, false, true, false},   // ... boosting or not
      {false, true, false, false, true},  // one side's flag cleared
      {true, false, false, false, true},
      {false, false, true, true, false},  // the target is shielded by its boost
      {false, false, true, false, true},
  };
  ASSERT_NE(trigger, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.pusherFlag << c.targetFlag << c.targetCantDuringBoost << c.targetBoosting);
    Stepdash::Character_Push* targetPush = target.character->push.Get();
    // No frame runs between cases, so a push has no time to expire. Without this reset, the push
    // from the fourth row would still be set when the fifth row expects none.
    targetPush->pushing = false;
    targetPush->pushTimeRemaining = 0;
    pusher.character->push->dontPushWhenTwoCharacterWithThisFlag = c.pusherFlag;
    targetPush->dontPushWhenTwoCharacterWithThisFlag = c.targetFlag;
    targetPush->cantBePushedDuringBoost = c.targetCantDuringBoost;
    // Sets the flag directly instead of calling Boost, so each row controls just the state that
    // the rule reads.
    target.character->boost->boosting = c.targetBoosting;
    // The rule, the trigger's return value and the resulting state must agree: a refused push
    // returns false and also leaves the target untouched.
    EXPECT_EQ(targetPush->CanBePushBy(pusher.character), c.pushes);
    EXPECT_EQ(trigger->TryToPush(TargetCollider()), c.pushes);
    EXPECT_EQ(targetPush->pushing, c.pushes);
  }
}

TEST_F(PushTest, ABoostingCharacterShovesAFlaglessOpponentAsideForAQuarterSecond) {
  target.character->push->dontPushWhenTwoCharacterWithThisFlag = false;
  // The racers already overlap during these frames, so distance cannot be the reason that no push
  // happens.
  Frames(2);
  EXPECT_FALSE(target.character->push->pushing) << "the volume is off while not boosting";

  pusher.character->boost->Boost(1.5f, 1);
  Frames(1);
  Stepdash::Character_Push* push = target.character->push.Get();
  ASSERT_TRUE(push->pushing);
  // Away from the pusher, horizontally, at 6 units per second.
  const Vector3 away = Vector3(0.3f, 0, 0.4f).normalized() * 6;
  // Worked out: (0.3, 0, 0.4) divided by its length 0.5 is (0.6, 0, 0.8), and times 6 gives (3.6,
  // 0, 4.8). The movement must carry this same velocity, not just the push component.
  EXPECT_LT((push->currentVelocity - away).magnitude(), 1e-3f);
  EXPECT_LT((target.movement->additionalVelocity3D - away).magnitude(), 1e-3f);
  EXPECT_TRUE(shaker->IsShaking()) << "the player's character pushed";
  EXPECT_FLOAT_EQ(shaker->amplitude, 1);

  // Apart, the push runs out a quarter second after the last contact.
  target.PlaceAt({10, 0, 0});
  // Ten units is far outside the 0.6 radius, so no new contact can renew the push while these
  // frames run.
  Frames(13);
  EXPECT_FALSE(push->pushing);
  EXPECT_EQ(target.movement->additionalVelocity3D, Vector3::zero());
}

TEST_F(PushTest, OnlyThePlayersPushShakesTheView) {
  target.character->push->dontPushWhenTwoCharacterWithThisFlag = false;
  // The pusher stays the same; only the main player changes. The push must still succeed, which
  // shows that the missing shake comes from who pushed.
  players->SetMainPlayer(target.player);
  EXPECT_TRUE(trigger->TryToPush(TargetCollider()));
  EXPECT_FALSE(shaker->IsShaking());
  // A finished pusher pushes no more, and nobody pushes itself.
  EXPECT_FALSE(
      trigger->TryToPush(pusher.rigidbody->gameObject()->GetComponent<engine::Collider>()));
  pusher.character->NotifyReachLevelEnd();
  EXPECT_FALSE(trigger->TryToPush(TargetCollider()));
}

}  // namespace
}  // namespace characters_test
