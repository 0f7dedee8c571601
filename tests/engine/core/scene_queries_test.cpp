/*
 * Checks how templates are composed and how objects are found by type. Builders and Awake write to
 * one journal, so a single comparison shows both the order of building and that no part woke
 * before the last was built. Parts also link to the part before them on the same root, which shows
 * that such links are ready when Awake reads them. The search test runs its cases on a freshly
 * reset engine, since objects left from an earlier case would be found first.
 */
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Template;

namespace {

std::vector<std::string> journal;

/// Notes its Awake, with what it was wired to by then.
class Part : public engine::Behaviour {
 public:
  std::string label;
  engine::Ref<Part> wiredTo;
  void Awake() override {
    const Part* other = wiredTo.Get();
    journal.push_back(label + ":Awake" + (other ? "->" + other->label : ""));
  }
};

class Other : public engine::Behaviour {};

// The label is captured by value, because the builder runs long after the argument passed here may
// be gone.
Template PartNamed(const std::string& label) {
  return Template{label, [label](GameObject& root) {
                    journal.push_back(label + ":build");
                    auto* part = root.AddComponent<Part>();
                    part->label = label;
                    // Wired to the part the earlier builders left on the root.
                    std::vector<Part*> earlier;
                    // The list includes the part just added, as its last entry, so the one before
                    // it is at size minus 2. For brain the list is body, brain: size 2, index 0,
                    // which is body. The first part sees only itself and stays unwired.
                    root.GetComponents(earlier);
                    if (earlier.size() > 1) part->wiredTo = earlier[earlier.size() - 2];
                  }};
}

class SceneQueriesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
};

TEST_F(SceneQueriesTest, AComposedTemplateBuildsItsPartsInOrderOnOneRootThenWakesThem) {
  const Template composed = engine::ComposeTemplate(
      "Racer", {PartNamed("body"), Template{"empty", nullptr}, PartNamed("brain")});
  // A composed template used as a part runs its builders on the outer root. That is why the result
  // has no "Racer" child, and brain comes between body and extra.
  const Template nested = engine::ComposeTemplate("Bigger", {composed, PartNamed("extra")});

  GameObject* root = engine::Instantiate(nested);
  EXPECT_EQ(root->name(), "Bigger");
  EXPECT_EQ(root->transform()->childCount(), 0);
  // Every part is built before any wakes, so a later part's wiring is in
  // place by Awake; the empty part is skipped.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"body:build", "brain:build", "extra:build", "body:Awake",
                                      "brain:Awake->body", "extra:Awake->brain"}));
  EXPECT_EQ(engine::Instantiate(composed)->name(), "Racer");
}

TEST_F(SceneQueriesTest, FindObjectOfTypeReturnsTheFirstLiveOneInCreationOrder) {
  struct Case {
    const char* what;
    bool firstDestroyed;
    bool firstSwitchedOff;
    const char* expected;
  };
  const Case cases[] = {
      {"both live", false, false, "first"},
      {"the first destroyed", true, false, "second"},
      // A switched-off object still belongs to the scene being set up.
      {"the first switched off", false, true, "first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ResetEngine();
    EXPECT_EQ(engine::FindObjectOfType<Part>(), nullptr);
    // An object without the wanted type comes first in creation order and has to be passed over.
    GameObject::Create("plain")->AddComponent<Other>();
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Part>()->label = "first";
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Part>()->label = "second";
    if (c.firstSwitchedOff) first->SetActive(false);
    // No frame runs after this, so a destroyed object must vanish from the searches at once, not
    // when it is freed.
    if (c.firstDestroyed) engine::Destroy(first);

    const Part* found = engine::FindObjectOfType<Part>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->label, c.expected);
    std::vector<Part*> all;
    engine::FindObjectsOfType(all);
    // The search for all of them also counts the switched-off object: 2 in that case, and 1 only
    // after a destroy.
    ASSERT_EQ(all.size(), c.firstDestroyed ? 1u : 2u);
    EXPECT_EQ(all.back()->label, "second");
  }
}

}  // namespace
