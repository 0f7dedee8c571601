/*
 * Exercises the helpers that build, find, copy, strip and replace components on game objects.
 * Small empty behaviours serve as distinguishable kinds, with a derived pair to show that a
 * subclass matches its base. Tests set up objects or templates, call one helper and compare the
 * resulting component kinds, names, parents and local poses. Destruction can be deferred, so the
 * counting helpers pass over objects and components already marked destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::ComponentBuilderUtility;
using engine::ComponentType;
using engine::GameObject;
using engine::Vector3;

class Alpha : public engine::Behaviour {};
// Lets the tests ask for Alpha and expect this kind to satisfy the request.
class AlphaChild : public Alpha {};
class Beta : public engine::Behaviour {};
class Gamma : public engine::Behaviour {};
class Named : public engine::Behaviour {
 public:
  // Differs from the class name on purpose, so a test can tell which of the two an unnamed object
  // receives.
  static constexpr const char* kTypeName = "TheNamedOne";
};

class ComponentBuilderTest : public testing_support::EngineTest {
 protected:
  // Lists the live components in the object's own order, so comparisons with an expected list also
  // check order. Kinds it does not know are left out.
  static std::vector<std::string> Kinds(const GameObject* object) {
    std::vector<std::string> kinds;
    for (const auto& c : object->components()) {
      // A component marked for deferred destruction can still be in the list.
      if (c->isDestroyed()) continue;
      if (dynamic_cast<const engine::Transform*>(c.get())) kinds.push_back("Transform");
      // The derived kind is tried first, because a cast to Alpha would succeed for it too and
      // report the wrong name.
      if (dynamic_cast<const AlphaChild*>(c.get())) {
        kinds.push_back("AlphaChild");
      } else if (dynamic_cast<const Alpha*>(c.get())) {
        kinds.push_back("Alpha");
      }
      if (dynamic_cast<const Beta*>(c.get())) kinds.push_back("Beta");
      if (dynamic_cast<const Gamma*>(c.get())) kinds.push_back("Gamma");
    }
    return kinds;
  }
  // Counts live objects in the active scene; the tests compare it with an earlier count rather
  // than a fixed number.
  static int Objects() {
    int n = 0;
    for (const auto& o : engine::Scene::Active().objects()) n += !o->isDestroyed();
    return n;
  }
};

TEST_F(ComponentBuilderTest, ABuiltComponentStandsOnANewObjectAtItsParentsOrigin) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({3, 4, 5});
  // A parent that is moved and scaled separates local from world values: the child's local
  // position is zero and its local scale one, yet its world position is (3, 4, 5).
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = ComponentBuilderUtility::BuildComponent<Alpha>("Child", parent->transform());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->gameObject()->name(), "Child");
  EXPECT_EQ(child->transform()->parent(), parent->transform());
  EXPECT_EQ(child->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(child->transform()->localScale(), Vector3::one());
  EXPECT_EQ(child->transform()->position(), Vector3(3, 4, 5));
  // Without a name, the type's: its declared one, else its class name.
  EXPECT_EQ(ComponentBuilderUtility::BuildComponent<Beta>()->gameObject()->name(), "Beta");
  EXPECT_EQ(ComponentBuilderUtility::BuildComponent<Named>()->gameObject()->name(), "TheNamedOne");
}

TEST_F(ComponentBuilderTest, BuildIfAbsentTwiceGivesOneComponentOnOneObject) {
  const int before = Objects();
  auto* first = ComponentBuilderUtility::BuildComponentIfDoesntExist<Gamma>();
  // The name applies to a newly built object; here the first component is found, so "Other" is not
  // used and the object count rises by one in total.
  auto* second = ComponentBuilderUtility::BuildComponentIfDoesntExist<Gamma>("Other");
  EXPECT_EQ(first, second);
  EXPECT_EQ(Objects(), before + 1);
  // A destroyed one is not there any more.
  engine::Destroy(first->gameObject());
  // No frame has run since Destroy, so the lookup has to disregard an object that is merely
  // marked, and build a new component.
  auto* third = ComponentBuilderUtility::BuildComponentIfDoesntExist<Gamma>();
  EXPECT_NE(third, nullptr);
  EXPECT_NE(third, first);
}

TEST_F(ComponentBuilderTest, GetOrAddAddsOnlyWhatIsMissing) {
  GameObject* object = GameObject::Create("Object");
  auto* existing = object->AddComponent<AlphaChild>();
  EXPECT_EQ(ComponentBuilderUtility::GetOrAddComponent<Alpha>(object), existing)
      << "a derived component is one";
  // Passing a component works on the object that holds it, so Beta lands beside the AlphaChild.
  auto* added = ComponentBuilderUtility::GetOrAddComponent<Beta>(existing);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->gameObject(), object);
  EXPECT_EQ(ComponentBuilderUtility::GetOrAddComponent<Beta>(object), added);
  // The cast gives the null a type so that an overload can be chosen; a null object yields null
  // rather than a new object.
  EXPECT_EQ(ComponentBuilderUtility::GetOrAddComponent<Beta>(static_cast<GameObject*>(nullptr)),
            nullptr);
}

// The new object becomes a sibling of the place, not its child. With the parent at x = 10 the
// place stands at world x = 11, but the built transform must hold the local x = 1.
TEST_F(ComponentBuilderTest, BuildAtSamePlaceTakesThePlacesParentAndLocalPose) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* place = GameObject::Create("Place", parent->transform());
  place->transform()->SetLocalPosition({1, 2, 3});
  place->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
  place->transform()->SetLocalScale({2, 3, 4});
  auto* built = ComponentBuilderUtility::BuildAtSamePlace<Beta>(place->transform());
  const engine::Transform* t = built->transform();
  EXPECT_EQ(built->gameObject()->name(), "Beta");
  EXPECT_EQ(t->parent(), parent->transform());
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t->localScale(), Vector3(2, 3, 4));
  // Rotations are compared by the angle between them, which tolerates rounding; position and scale
  // are compared directly.
  EXPECT_LT(engine::Quaternion::Angle(t->localRotation(), engine::Quaternion::Euler(0, 90, 0)),
            0.01f);
}

TEST_F(ComponentBuilderTest, CopyComponentsKeepsTheTransformAndTheListedKindsOnly) {
  // The template's function adds three kinds on top of the Transform, so each case below shows
  // which of them survive the filter.
  const engine::Template source{"Source", [](GameObject& root) {
                                  root.AddComponent<AlphaChild>();
                                  root.AddComponent<Beta>();
                                  root.AddComponent<Gamma>();
                                }};
  struct Case {
    std::vector<ComponentType> keep;
    std::vector<std::string> left;
  };
  // Keeping Alpha and Gamma drops Beta but leaves AlphaChild. An empty list strips everything
  // except the Transform, which needs no listing.
  const Case cases[] = {
      {{ComponentType::Of<Beta>()}, {"Transform", "Beta"}},
      // A derived kind counts as its base.
      {{ComponentType::Of<Alpha>(), ComponentType::Of<Gamma>()},
       {"Transform", "AlphaChild", "Gamma"}},
      {{}, {"Transform"}},
  };
  for (const Case& c : cases) {
    GameObject* copy = ComponentBuilderUtility::CopyComponents("Copy", source, c.keep);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Copy");
    EXPECT_EQ(Kinds(copy), c.left);
  }
  EXPECT_EQ(Kinds(ComponentBuilderUtility::CopyComponents<Gamma>("Only", source)),
            (std::vector<std::string>{"Transform", "Gamma"}));
  // An empty template has nothing to copy, so the result is null instead of a bare object.
  EXPECT_EQ(ComponentBuilderUtility::CopyComponents<Gamma>("None", engine::Template{}), nullptr);
}

// The listed types are Alpha and Beta. With keep false they go and Gamma stays; with keep true the
// choice is reversed. The Transform remains either way, although it is never listed.
TEST_F(ComponentBuilderTest, DestroyComponentsRemovesTheMatchesOrKeepsOnlyThem) {
  struct Case {
    bool keep;
    bool immediate;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {false, true, {"Transform", "Gamma"}},
      {true, true, {"Transform", "AlphaChild", "Beta"}},
      {false, false, {"Transform", "Gamma"}},
  };
  for (const Case& c : cases) {
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<AlphaChild>();
    object->AddComponent<Beta>();
    object->AddComponent<Gamma>();
    ComponentBuilderUtility::DestroyComponents(
        object, {ComponentType::Of<Alpha>(), ComponentType::Of<Beta>()}, c.keep, c.immediate);
    EXPECT_EQ(Kinds(object), c.left) << c.keep << c.immediate;
    // Immediate removal must shrink the component list itself. In the deferred case the entries
    // may still be there, so that case is checked through Kinds alone.
    if (c.immediate) {
      EXPECT_EQ(object->components().size(), c.left.size());
    }
  }
}

TEST_F(ComponentBuilderTest, ReplaceByPutsACopyOfTheModelInEachObjectsPlace) {
  // The model's own name and scale differ from those of the replaced object, which shows where
  // each property of the copy comes from.
  const engine::Template model{"Model", [](GameObject& root) {
                                 root.AddComponent<Gamma>();
                                 root.transform()->SetLocalScale({5, 5, 5});
                               }};
  GameObject* parent = GameObject::Create("Parent");
  GameObject::Create("First", parent->transform());
  // Placed between two siblings, so index 1 is neither the first nor the last slot; a copy simply
  // appended to the parent would fail the check.
  GameObject* replaced = GameObject::Create("Second", parent->transform());
  GameObject::Create("Third", parent->transform());
  replaced->transform()->SetLocalPosition({1, 2, 3});
  replaced->transform()->SetLocalScale({2, 2, 2});
  replaced->SetActive(false);

  // The second pass replaces the copy made by the first. Without the override the copy takes the
  // old object's scale (2, 2, 2); with it, the model's (5, 5, 5) stays.
  for (const bool scaleOverride : {false, true}) {
    std::vector<GameObject*> created;
    engine::ReplaceByUtility::ReplaceBy({replaced}, model, &created, scaleOverride);
    ASSERT_EQ(created.size(), 1u);
    GameObject* copy = created[0];
    EXPECT_EQ(copy->name(), "Second");
    EXPECT_NE(copy->GetComponent<Gamma>(), nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->GetSiblingIndex(), 1);
    // Still three children straight after the call: the old object has left the parent without
    // waiting for a frame.
    EXPECT_EQ(parent->transform()->childCount(), 3);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localScale(), scaleOverride ? Vector3(5, 5, 5) : Vector3(2, 2, 2));
    EXPECT_FALSE(copy->activeSelf());
    // The former object has been replaced, so the next pass must start from the copy, which
    // carries the same name, slot, position and inactive state.
    replaced = copy;
  }
}

}  // namespace
