/*
 * Checks that a remembered component lookup gives the same answer as a fresh one on the same
 * object. The first test keeps two caches alive while a small tree of objects goes through a chain
 * of changes, and compares both kinds of lookup with the uncached calls after each change. The
 * second turns one cache from object to object and from one kind of lookup to the other, so a
 * remembered answer that was not tied to both would show up.
 */
#include "engine/core/component_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

class Wanted : public engine::Behaviour {};
class Other : public engine::Behaviour {};

class ComponentCacheTest : public testing_support::EngineTest {};

struct World {
  GameObject* root = nullptr;
  GameObject* middle = nullptr;
  GameObject* leaf = nullptr;
  GameObject* elsewhere = nullptr;
};

struct Change {
  std::string what;
  std::function<void(World&)> apply;
};

// After each change, both remembered lookups of the leaf answer what a
// fresh lookup answers: a change that alters the answer is never missed.
TEST_F(ComponentCacheTest, EveryChangeThatAltersTheAnswerIsSeen) {
  World w;
  w.root = GameObject::Create("Root");
  w.middle = GameObject::Create("Middle", w.root->transform());
  w.leaf = GameObject::Create("Leaf", w.middle->transform());
  w.elsewhere = GameObject::Create("Elsewhere");
  w.elsewhere->AddComponent<Wanted>();

  // The order matters, because each entry acts on the world the earlier ones left. The root's
  // component first answers only the parent lookup, then the leaf's own one hides it. Once the
  // leaf has lost both of its own, moving the middle switches the parent answer from the root's to
  // the elsewhere object's and back.
  const std::vector<Change> changes = {
      {"nothing yet", [](World&) {}},
      {"another kind on the leaf", [](World& at) { at.leaf->AddComponent<Other>(); }},
      {"one on the root", [](World& at) { at.root->AddComponent<Wanted>(); }},
      {"one on the leaf", [](World& at) { at.leaf->AddComponent<Wanted>(); }},
      {"a second one on the leaf", [](World& at) { at.leaf->AddComponent<Wanted>(); }},
      {"the leaf's first destroyed",
       [](World& at) { engine::Destroy(at.leaf->GetComponent<Wanted>()); }},
      {"the end of the frame frees it", [](World&) { engine::Engine::Frame(0.02f); }},
      {"the leaf's last destroyed at once",
       [](World& at) { engine::DestroyImmediate(at.leaf->GetComponent<Wanted>()); }},
      {"the middle moved under the other tree",
       [](World& at) { at.middle->transform()->SetParent(at.elsewhere->transform()); }},
      {"the middle moved back",
       [](World& at) { at.middle->transform()->SetParent(at.root->transform()); }},
      {"the root's one destroyed",
       [](World& at) { engine::DestroyImmediate(at.root->GetComponent<Wanted>()); }},
      {"the leaf left alone", [](World& at) { at.leaf->transform()->SetParent(nullptr); }},
  };

  // Both caches live outside the loop, so each change meets an answer remembered from before it.
  // Caches made anew for each change would have nothing stale to give away.
  engine::ComponentCache<Wanted> own;
  engine::ComponentCache<Wanted> inParent;
  for (const Change& change : changes) {
    change.apply(w);
    // Asked twice: the second answer comes from memory.
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(own.Get(w.leaf), w.leaf->GetComponent<Wanted>()) << change.what;
      EXPECT_EQ(inParent.GetInParent(w.leaf), w.leaf->GetComponentInParent<Wanted>())
          << change.what;
    }
  }
}

// One cache asked about one object after another answers for each; a
// cache used both ways does not mix the two answers up.
TEST_F(ComponentCacheTest, AnotherObjectOrTheOtherLookupIsAskedAfresh) {
  GameObject* parent = GameObject::Create("Parent");
  Wanted* above = parent->AddComponent<Wanted>();
  GameObject* child = GameObject::Create("Child", parent->transform());
  GameObject* loner = GameObject::Create("Loner");
  Wanted* own = loner->AddComponent<Wanted>();

  engine::ComponentCache<Wanted> cache;
  EXPECT_EQ(cache.Get(loner), own);
  // The child has none of its own, so neither the loner's component just remembered nor the one on
  // its parent may come back.
  EXPECT_EQ(cache.Get(child), nullptr);
  EXPECT_EQ(cache.GetInParent(child), above);
  // Asked again right after the parent lookup found one, the plain lookup must still answer null.
  EXPECT_EQ(cache.Get(child), nullptr);
  EXPECT_EQ(cache.Get(nullptr), nullptr);
  // The parent lookup starts at the object itself, so an object with no parent finds its own
  // component.
  EXPECT_EQ(cache.GetInParent(loner), own);
}

}  // namespace
