/*
 * Checks the figure a racer wears: the instantiator builds a CharacterModel from a template, links
 * it to the character and makes its hips the character's physical body. All its bones are held
 * kinematic until the input is first used, and then physics takes over. Setting another template
 * destroys the old figure before the new one is built. One group of tests spawns the game's own
 * racer, while the last two work on a bare racer and a plain tree of objects.
 */
#include "characters/character_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/character_active_ragdoll_on_movement_start.h"
#include "characters/character_model_instantiator.h"
#include "characters/character_models_utilities.h"
#include "characters/character_move_collider.h"
#include "characters_fixture.h"
#include "engine/animation/animator.h"
#include "packages/ragdoll/humanoid_ragdoll.h"
#include "scenes/racer_assembly.h"

namespace characters_test {
namespace {

using Stepdash::CharacterModel;

/// A racer from the game's own template, spawned into a started play.
class CharacterModelTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    MakeStartedGame();
    MakeCharacterManager();
    engine::GameObject* object =
        engine::Instantiate(scenes::HumanRacerTemplate({kGroundLayer, nullptr, nullptr}), nullptr,
                            {0, 3, 0}, engine::Quaternion::Identity());
    character = object->GetComponent<Stepdash::Character>();
    instantiator = object->GetComponent<Stepdash::CharacterModelInstantiator>();
    // Subscribed after the racer is spawned, when its first figure is already set up. The list
    // therefore holds only figures that a test puts in later.
    instantiator->afterCharacterModelSetup.Subscribe(
        [this](CharacterModel* m) { setups.push_back(m); });
  }

  // Asks whether all the bodies agree with the given state. A figure with some bones frozen and
  // some free fails for true and for false, and one without bodies passes both.
  static bool AllKinematic(const CharacterModel& model, bool kinematic) {
    for (const auto& body : model.rigidbodies) {
      if (body->isKinematic() != kinematic) return false;
    }
    return true;
  }

  Stepdash::Character* character = nullptr;
  Stepdash::CharacterModelInstantiator* instantiator = nullptr;
  std::vector<CharacterModel*> setups;
};

TEST_F(CharacterModelTest, TheFigureIsSetUpAsTheCharactersBody) {
  CharacterModel* model = character->model.Get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->character.Get(), character);
  EXPECT_EQ(instantiator->characterModelInstance.Get(), model);
  // One body per bone, no more and no fewer, so the loops over the bodies cover the whole ragdoll.
  ASSERT_EQ(model->rigidbodies.size(), static_cast<size_t>(packages::ragdoll::kBoneCount));
  // The hips come first and are the character's physical body.
  engine::Rigidbody* hips = model->rigidbodyRoot.Get();
  ASSERT_NE(hips, nullptr);
  EXPECT_EQ(model->rigidbodies.front().Get(), hips);
  EXPECT_EQ(character->body->rigidbodyComponent.Get(), hips);
  EXPECT_EQ(hips->gameObject()->name(), "Hips");
  // The marker leads from the hips back to the character, which is how something that touches the
  // body can find its racer.
  auto* marker = hips->gameObject()->GetComponent<Stepdash::Character_MoveCollider>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Character(), character);
  EXPECT_EQ(engine::Layers::LayerToName(hips->gameObject()->layer()), "CharacterMoveCollider");
  // The hips carry their own weight times the figure's scale.
  float limbs = 0;
  // Starts at 1 because entry 0 is the hips. They must weigh more than half of all the other bones
  // together.
  for (size_t i = 1; i < model->rigidbodies.size(); ++i) limbs += model->rigidbodies[i]->mass();
  EXPECT_GT(hips->mass(), limbs * 0.5f);
  EXPECT_FALSE(model->renderers.empty());
  EXPECT_FALSE(model->mainColorRenderers.empty());
  // Continuous detection keeps a fast body from passing through a thin collider between two
  // physics steps.
  EXPECT_EQ(hips->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
  // Its animation player sits on the prepared tree.
  engine::GameObject* tree = model->modelToSetup.Get();
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(model->animator.Get(), nullptr);
  EXPECT_EQ(model->animator->gameObject(), tree);
  // Setup must leave a single animator on the tree; a second one would compete for the same bones.
  std::vector<engine::Animator*> animators;
  tree->GetComponents<engine::Animator>(animators);
  EXPECT_EQ(animators.size(), 1u);
}

TEST_F(CharacterModelTest, TheFigureStaysFrozenUntilTheFirstMovement) {
  CharacterModel* model = character->model.Get();
  ASSERT_TRUE(AllKinematic(*model, true));
  // Compared exactly and without a tolerance below: a kinematic body must not drift at all during
  // the 20 frames.
  const engine::Vector3 hips = character->body->Position_Physical();
  Frames(20);
  EXPECT_EQ(character->body->Position_Physical(), hips);

  // Setting this flag stands in for the player's first touch, and one frame later every bone must
  // be free.
  character->input->hasBeenUsed = true;
  Frames(1);
  EXPECT_TRUE(AllKinematic(*model, false));
  Frames(20);
  // Simulated now: it falls toward where the steps would be.
  EXPECT_LT(character->body->Position_Physical().y, hips.y - 0.1f);
}

TEST_F(CharacterModelTest, SameTemplateDoesNothingAndANewOneReplacesTheFigure) {
  CharacterModel* first = character->model.Get();
  // Passing the template already in use must neither build a figure nor report a setup.
  instantiator->SetCharacterModelPrefab(instantiator->characterModelPrefab);
  EXPECT_TRUE(setups.empty());
  EXPECT_EQ(character->model.Get(), first);

  // A figure moved before the swap: the new one is frozen again.
  character->input->hasBeenUsed = true;
  Frames(1);
  // A Ref turns false once its object is destroyed, so it can still be asked after the swap, when
  // the plain pointer to the first figure can no longer be used.
  const engine::Ref<engine::GameObject> oldObject = first->gameObject();
  const engine::Template other = scenes::CharacterModelTemplate("OtherFigure", 0.2f, 0.8f, 0.3f);
  bool oldGoneWhenBuilt = false;
  // Wraps the other template's build so that, at the moment the new figure is made, it notes
  // whether the old one is already gone, and then builds as usual.
  instantiator->SetCharacterModelPrefab(engine::Template{other.name, [&](engine::GameObject& root) {
                                                           oldGoneWhenBuilt = !oldObject;
                                                           other.build(root);
                                                         }});
  ASSERT_EQ(setups.size(), 1u);
  CharacterModel* second = setups[0];
  EXPECT_TRUE(oldGoneWhenBuilt);
  EXPECT_FALSE(oldObject);
  EXPECT_EQ(character->model.Get(), second);
  // The physical body must move over to the new hips, or the character would go on using a
  // rigidbody that was destroyed with the old figure.
  EXPECT_EQ(character->body->rigidbodyComponent.Get(), second->rigidbodyRoot.Get());
  EXPECT_TRUE(AllKinematic(*second, true));
  // Only one figure under the racer.
  std::vector<CharacterModel*> figures;
  character->gameObject()->GetComponentsInChildren(figures);
  EXPECT_EQ(figures.size(), 1u);
}

TEST_F(CharacterModelTest, ARacerDestroyedAtOnceTakesItsFigureAndListenersWithIt) {
  const engine::Ref<CharacterModel> model = character->model.Get();
  character->input->hasBeenUsed = true;
  Frames(2);
  // The racer is moving by now, so its figure is simulated and its listeners are in use. The model
  // must be gone straight after this call, and a listener left behind would be called on a dead
  // racer in the frames that follow.
  engine::DestroyImmediate(character->gameObject());
  EXPECT_FALSE(model);
  // The frames after it run without the racer.
  Frames(3);
}

// Built on the plain fixture, because this racer needs a template that produces no CharacterModel.
TEST_F(RacersTest, AFigureTemplateWithoutAModelWarnsAndLeavesNoBody) {
  engine::ScopedLogCapture log;
  engine::GameObject* root = engine::GameObject::Create("Racer");
  root->SetActive(false);
  TestRacer r = BuildTestRacer(*root);
  auto* instantiator = root->AddComponent<Stepdash::CharacterModelInstantiator>();
  instantiator->character = r.character;
  instantiator->characterModelPrefab = engine::Template{"NoModel", [](engine::GameObject&) {}};
  // Switching the root on is what makes the instantiator build, so the template must be set and
  // the log captured before this line.
  root->SetActive(true);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "makes no CharacterModel"), 1);
  EXPECT_EQ(r.character->model.Get(), nullptr);
  // The body keeps the rigidbody that the bare racer was built with, so a failed figure does not
  // take it away.
  EXPECT_EQ(r.body->rigidbodyComponent.Get(), r.rigidbody);
}

TEST_F(RacersTest, ModelUtilitiesLayerTreesAndAddComponentsOnce) {
  using Stepdash::CharacterModelsUtilities;
  // The layer's name is defined first because the helper looks it up by name. Only the root is
  // passed below, so the grandchild shows that the whole tree is walked.
  engine::Layers::Define(20, "FigureTest");
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* child = engine::GameObject::Create("Child", root->transform());
  engine::GameObject* grandChild = engine::GameObject::Create("GrandChild", child->transform());
  CharacterModelsUtilities::SetLayer_AllChildren(root, "FigureTest");
  EXPECT_EQ(root->layer(), 20);
  EXPECT_EQ(grandChild->layer(), 20);
  {
    engine::ScopedLogCapture log;
    // An unknown name gives one warning for the call, not one for each object, and leaves the
    // layers as they were.
    CharacterModelsUtilities::SetLayer_AllChildren(child, "NoSuchLayer");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SetLayer_AllChildren"), 1);
    EXPECT_EQ(child->layer(), 20);
  }
  // The flag reports whether the call created the component. The second call finds the existing
  // one, returns the same pointer and sets the flag back to false.
  bool added = false;
  auto* first =
      CharacterModelsUtilities::AddOrGetComponent<Stepdash::CharacterModel>(*child, added);
  EXPECT_TRUE(added);
  EXPECT_EQ(CharacterModelsUtilities::AddOrGetComponent<Stepdash::CharacterModel>(*child, added),
            first);
  EXPECT_FALSE(added);
  EXPECT_EQ(CharacterModelsUtilities::mainColorSkinName, "MainColor");
  EXPECT_EQ(CharacterModelsUtilities::secondaryColorSkinName, "SecondaryColor");
}

}  // namespace
}  // namespace characters_test
