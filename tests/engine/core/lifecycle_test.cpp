/*
 * Checks when the engine calls a behaviour's callbacks, by having recorder behaviours write each
 * call to one shared journal and comparing the lines with the expected order. Hooks on the
 * recorders let a test create or destroy objects from inside a callback, while the engine is still
 * walking its behaviours. Other tests watch handles, which must read empty as soon as an object is
 * destroyed even though its removal may wait for the end of the frame. The journal outlives a
 * single test, so it is emptied before each one.
 */
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "support/engine_fixture.h"

using engine::Behaviour;
using engine::GameObject;

namespace {

std::vector<std::string> journal;

/// Logs every callback as "name:Callback".
class Recorder : public Behaviour {
 public:
  std::string label;
  // Hooks run after the callback's own line is noted, so whatever a hook causes appears in the
  // journal below the host's line.
  std::function<void(Recorder&)> onAwake, onUpdate;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const char* what) { journal.push_back(label + ":" + what); }
};

// A lower order runs earlier: this one comes before the plain recorders, and the late one after
// them.
class EarlyRecorder : public Recorder {
 public:
  static constexpr int kExecutionOrder = -10;
};

class LateRecorder : public Recorder {
 public:
  static constexpr int kExecutionOrder = 10;
};

// On an active object outside a scene or template build, Awake has already run when AddComponent
// returns, so its line carries an empty label. Tests that check Awake lines by name build in a
// scene or template, or on an inactive object.
template <class T>
T* Add(GameObject* object, const std::string& label) {
  auto* r = object->AddComponent<T>();
  r->label = label;
  return r;
}

// Matches line endings, so the suffix decides how much is caught: "Update" would also take in
// "early:FixedUpdate" and "early:LateUpdate", while ":Update" takes only the plain one. The size
// check comes first because the subtraction would wrap round for a line shorter than the suffix.
std::vector<std::string> Only(const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& line : journal) {
    if (line.size() >= suffix.size() &&
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(line);
  }
  return out;
}

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
};

// Labels are set after AddComponent returns, so objects are built inside a
// scene build, where Awake waits for the build to close.
TEST_F(LifecycleTest, SceneFollowsExecutionOrderThenCreationOrder) {
  // The creation order is late, plain1, early, plain2, which differs on purpose from the expected
  // early, plain1, plain2, late. The two plain ones share an order, so creation decides between
  // them.
  engine::SceneManager::Register("Level", [] {
    auto* a = GameObject::Create("a");
    Add<LateRecorder>(a, "late");
    Add<Recorder>(a, "plain1");
    auto* b = GameObject::Create("b");
    Add<EarlyRecorder>(b, "early");
    Add<Recorder>(b, "plain2");
  });
  // Each behaviour gets Awake and OnEnable as a pair before the next one is woken, rather than all
  // the Awakes first.
  engine::SceneManager::LoadSceneImmediate("Level");
  EXPECT_EQ(journal, (std::vector<std::string>{"early:Awake", "early:OnEnable", "plain1:Awake",
                                               "plain1:OnEnable", "plain2:Awake", "plain2:OnEnable",
                                               "late:Awake", "late:OnEnable"}));
  journal.clear();
  Frames(1, 0.02f);
  EXPECT_EQ(Only("Start"), (std::vector<std::string>{"early:Start", "plain1:Start", "plain2:Start",
                                                     "late:Start"}));
  EXPECT_EQ(Only(":Update"), (std::vector<std::string>{"early:Update", "plain1:Update",
                                                       "plain2:Update", "late:Update"}));
  // Within one object and frame: Start, then the fixed step, then Update and LateUpdate.
  std::vector<std::string> early;
  for (auto& line : journal) {
    if (line.rfind("early:", 0) == 0) early.push_back(line);
  }
  EXPECT_EQ(early, (std::vector<std::string>{"early:Start", "early:FixedUpdate", "early:Update",
                                             "early:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivated) {
  auto* object = GameObject::Create("sleeper");
  // Switched off before the component is added, so Awake is held back and the label is in place
  // when activation finally calls it.
  object->SetActive(false);
  Add<Recorder>(object, "r");
  Frames(2);
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  object->SetActive(false);
  // The second activation repeats OnEnable but not Awake, which runs once in a behaviour's life.
  object->SetActive(true);
  EXPECT_EQ(Only("Awake").size(), 1u);
  EXPECT_EQ(Only("OnEnable").size(), 2u);
  EXPECT_EQ(Only("OnDisable").size(), 1u);
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotEnabledOrUpdated) {
  engine::SceneManager::Register("Level", [] {
    auto* r = Add<Recorder>(GameObject::Create("o"), "r");
    // Disabled while the scene build is still open, thus before Awake, so OnEnable has no chance
    // to run first.
    r->SetEnabled(false);
  });
  engine::SceneManager::LoadSceneImmediate("Level");
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake"}));
}

// An object made from inside another's Awake, Update or an event handler is
// awoken and enabled inside that call, and started before its first update.
TEST_F(LifecycleTest, InstantiateInsideCallbacksAwakesAtOnce) {
  engine::Event<> ping;
  // The builder sets the label before the new object wakes, which is why its lines read
  // "child:Awake" and not ":Awake".
  const engine::Template child{"child", [](GameObject& root) { Add<Recorder>(&root, "child"); }};

  struct Case {
    const char* where;
    std::function<void()> trigger;
  };
  Recorder* host = nullptr;
  std::vector<std::string> seenInside;
  // Copies just the lines added while Instantiate was running. Callbacks put off until later in
  // the frame would be absent from the copy.
  auto spawn = [&] {
    size_t before = journal.size();
    engine::Instantiate(child);
    seenInside.assign(journal.begin() + static_cast<long>(before), journal.end());
  };

  // From Awake.
  auto* a = GameObject::Create("host");
  // The host stays inactive until its label and hook are set; otherwise its Awake would be over
  // before the hook existed.
  a->SetActive(false);
  host = Add<Recorder>(a, "host");
  host->onAwake = [&](Recorder&) { spawn(); };
  a->SetActive(true);
  EXPECT_EQ(seenInside, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));

  // From Update (once).
  journal.clear();
  seenInside.clear();
  host->onAwake = nullptr;
  // The hook runs in every frame, so the flag keeps the second frame from making another child.
  bool spawned = false;
  host->onUpdate = [&](Recorder&) {
    if (!spawned) {
      spawned = true;
      spawn();
    }
  };
  Frames(1);
  EXPECT_EQ(seenInside, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
  // The new child does not run Update in the frame it was made, but starts first next frame.
  Frames(1);
  std::vector<std::string> childLines;
  for (auto& line : journal) {
    if (line.rfind("child:", 0) == 0) childLines.push_back(line);
  }
  ASSERT_GE(childLines.size(), 4u);
  auto firstUpdate = std::find(childLines.begin(), childLines.end(), "child:Update");
  auto firstFixed = std::find(childLines.begin(), childLines.end(), "child:FixedUpdate");
  auto start = std::find(childLines.begin(), childLines.end(), "child:Start");
  // A search that fails gives end(), so Start has to be found before its position means anything.
  ASSERT_NE(start, childLines.end());
  EXPECT_LT(start, firstUpdate);
  EXPECT_LT(start, firstFixed);

  // From an event handler.
  seenInside.clear();
  host->onUpdate = nullptr;
  auto token = ping.Subscribe([&] { spawn(); });
  // Raise calls the handler before it returns, so the lines are already collected when they are
  // compared below.
  ping.Raise();
  ping.Unsubscribe(token);
  EXPECT_EQ(seenInside, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
}

// The victim is created first but has the later execution order, so the killer's Update destroys
// it while its own turn in the same pass is still to come.
TEST_F(LifecycleTest, DestroyDuringUpdatePassIsSafeAndHandlesReadEmpty) {
  auto* victimObject = GameObject::Create("victim");
  auto* victim = Add<LateRecorder>(victimObject, "victim");
  auto* killer = Add<EarlyRecorder>(GameObject::Create("killer"), "killer");
  engine::Ref<Recorder> handle(victim);
  engine::Ref<GameObject> objectHandle(victimObject);
  // A first frame gets Start out of the way, and the journal is then cleared so that it holds only
  // the frame with the destruction.
  Frames(1);
  journal.clear();
  killer->onUpdate = [&](Recorder&) {
    engine::Destroy(victimObject);
    // Marked at once: handles are empty, OnDisable and OnDestroy have run.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
  };
  Frames(1);
  EXPECT_EQ(Only("OnDisable"), (std::vector<std::string>{"victim:OnDisable"}));
  EXPECT_EQ(Only("OnDestroy"), (std::vector<std::string>{"victim:OnDestroy"}));
  // The victim, later in the pass, was skipped.
  for (auto& line : journal) EXPECT_NE(line, "victim:Update");
  EXPECT_EQ(engine::GameObject::Find("victim"), nullptr);
  // The hook holds a raw pointer to the victim's object, so it is dropped before more frames run;
  // a second call would use an object that is already gone.
  killer->onUpdate = nullptr;
  Frames(2);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyImmediateInsidePassWaitsForTheWalk) {
  auto* a = Add<Recorder>(GameObject::Create("a"), "a");
  auto* bObject = GameObject::Create("b");
  Add<Recorder>(bObject, "b");
  Frames(1);
  // The pass that is calling this hook still has b ahead of it, so b's memory has to stay valid
  // until the walk is over. After the frame only a's object is left in the scene.
  a->onUpdate = [&](Recorder&) { engine::DestroyImmediate(bObject); };
  Frames(1);  // must not touch freed memory (the sanitizer build checks)
  EXPECT_EQ(engine::Scene::Active().objects().size(), 1u);
}

// The second object may take over the place the first one had. The old handle must still read
// empty and not lead to the newcomer, while a handle made from the new object finds it.
TEST_F(LifecycleTest, StaleHandleReadsEmptyAfterSlotReuse) {
  auto* first = GameObject::Create("first");
  engine::Ref<GameObject> stale(first);
  engine::DestroyImmediate(first);
  auto* second = GameObject::Create("second");
  EXPECT_FALSE(stale);
  EXPECT_EQ(engine::Ref<GameObject>(second).Get(), second);
  EXPECT_FALSE(engine::Ref<GameObject>());
}

TEST_F(LifecycleTest, SceneReloadDestroysSceneObjectsAndKeepsSurvivors) {
  // Static, so the registered builder can use it without a capture; set to zero again so that a
  // repeated run in the same process starts from the same count.
  static int builds = 0;
  builds = 0;
  engine::SceneManager::Register("Level", [] {
    ++builds;
    Add<Recorder>(GameObject::Create("local"), "local" + std::to_string(builds));
    // Only the first build makes the keeper. It survives the reload, so building it again would
    // leave two of them.
    if (builds == 1) {
      auto* keeper = GameObject::Create("keeper");
      Add<Recorder>(keeper, "keeper");
      engine::DontDestroyOnLoad(keeper);
    }
  });
  engine::SceneManager::LoadSceneImmediate("Level");
  Frames(1);
  journal.clear();
  // Requests merge; the load happens at the end of the frame.
  engine::SceneManager::LoadScene("Level");
  engine::SceneManager::LoadScene("Level");
  // Neither request has built anything yet. After the frame the count is 2 and not 3, which shows
  // that the two requests became one load.
  EXPECT_EQ(builds, 1);
  Frames(1);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "local1:OnDisable"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "local1:OnDestroy"), journal.end());
  // Searching backwards from position 0 can match only at the start of the line, so this tests for
  // a prefix. "keeper:OnD" covers both OnDisable and OnDestroy.
  for (auto& line : journal) EXPECT_EQ(line.rfind("keeper:OnD", 0), std::string::npos) << line;
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Level");
}

TEST_F(LifecycleTest, DestroyParentDestroysChildren) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  Add<Recorder>(child, "child");
  engine::Ref<GameObject> childHandle(child);
  engine::Destroy(parent);
  // The child is already marked and has had its OnDestroy before any frame runs; the frame below
  // then takes both objects off the scene's list.
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(Only("OnDestroy"), (std::vector<std::string>{"child:OnDestroy"}));
  Frames(1);
  EXPECT_TRUE(engine::Scene::Active().objects().empty());
}

}  // namespace
