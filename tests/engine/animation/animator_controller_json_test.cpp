/*
 * Checks that an animator controller can be built from JSON text or a file, and that bad assets
 * give null and a warning. One good asset serves two tests: the first puts it on a game object and
 * plays it through a trigger, a hook and an event, the last writes it to disk and loads it back.
 * Two tables of bad assets cover the wording of the warnings and their length. The fixture
 * registers the hook before each test, because an asset that names an unregistered behaviour is
 * refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_machine_behaviour_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Show is listed before Hidden, so starting in Hidden proves that defaultState decides and not the
// order. Show's scale rises evenly from 0 to 1 over one second, which lets a test read the clip
// time from the scale.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "parameters": [{"name": "active", "type": "trigger"}, {"name": "speed", "type": "float", "default": 2}],
  "clips": [
    {"name": "Hidden", "curves": [{"path": "", "type": "Transform", "property": "localScale.x", "keys": [[0, 0], [1, 0]]}]},
    {"name": "Show", "length": 1,
     "curves": [{"path": "", "type": "Transform", "property": "localScale.x", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}],
     "events": [{"time": 1, "function": "Shown", "int": 4, "string": "done"}]}
  ],
  "layers": [{"name": "Base", "defaultState": "Hidden",
    "states": [
      {"name": "Show", "clip": "Show", "speedParameter": "speed", "behaviours": ["CountShows"]},
      {"name": "Hidden", "clip": "Hidden",
       "transitions": [{"to": "Show", "conditions": [{"mode": "if", "parameter": "active"}]}]}
    ]}]
})";

// A hook the asset attaches by name.
struct CountShows : StateMachineBehaviour {
  int entries = 0;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++entries; }
};

class AnimatorControllerJsonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The string must match the name in the asset's "behaviours" list, and the call must come
    // before FromJson, which looks the name up.
    StateMachineBehaviourRegistry::Register<CountShows>("CountShows");
  }
};

TEST_F(AnimatorControllerJsonTest,
       ALoadedControllerEntersItsDefaultStateAndPlaysItsClipsAndEvents) {
  auto controller = AnimatorController::FromJson(kScreen);
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->layers.size(), 1u);
  EXPECT_EQ(controller->layers[0].states.size(), 2u);

  GameObject* go = GameObject::Create("Panel");
  auto* animator = go->AddComponent<Animator>(controller);
  // The handler adds up the event's int instead of counting calls, so a final 4 shows both that
  // the argument arrived and that the event fired once; twice would give 8.
  int shown = 0;
  std::string text;
  animator->AddEventHandler("Shown", [&](const AnimationEvent& e) {
    shown += e.intParameter;
    text = e.stringParameter;
  });
  // Evaluating lets no time pass but enters the default state and writes its pose, here a scale of
  // 0.
  animator->EvaluateNow();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.0f);
  EXPECT_EQ(go->transform()->localScale().x, 0.0f);

  // The trigger takes the transition within a single evaluation, and the hook's entry count shows
  // that Show was entered once.
  animator->SetTrigger("active");
  animator->EvaluateNow();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show"));
  ASSERT_NE(animator->GetBehaviour<CountShows>(), nullptr);
  EXPECT_EQ(animator->GetBehaviour<CountShows>()->entries, 1);
  Frames(5, 0.05f);  // 0.25 s at twice the speed
  EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-4f);
  // Eleven frames make 0.55 s, or 1.1 s at double speed, which is clearly past the event at the
  // clip's very end. Ten would land on 1.0, where rounding could leave the time just short.
  Frames(6, 0.05f);
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(text, "done");
}

TEST_F(AnimatorControllerJsonTest, BadAssetsAreRefusedWithAWarningThatNamesTheFault) {
  struct Case {
    const char* text;
    const char* warning;
  };
  // "[1, 2]" is valid JSON but still refused, since the top level must be an object. Among the
  // number rows, 1e20 and 10000000000 are above the int limit of 2147483647, and 1e39 is above the
  // float limit of about 3.4e38 although a double holds it.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})",
       "plays unknown clip 'Missing'"},
      {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
       "state 'A' is declared twice"},
      {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})",
       "leads to no state"},
      {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "go"}]}]}]}]})",
       "tests unknown parameter 'go'"},
      {R"({"parameters": [{"name": "p", "type": "colour"}]})", "unknown parameter type 'colour'"},
      {R"({"clips": [{"name": "C", "curves": [{"type": "Transform", "property": "localScale.x", "keys": [[0]]}]}]})",
       "a key is [time, value]"},
      {R"({"clips": [{"name": "C", "loop": "yes"}]})", "loop must be true or false"},
      {R"({"layers": [{"defaultState": "Nowhere", "states": [{"name": "A"}]}]})",
       "enters unknown state 'Nowhere'"},
      {R"({"layers": [{"states": [{"name": "A", "speedParameter": "fast"}]}]})",
       "unknown speed parameter 'fast'"},
      {R"({"layers": [{"states": [{"name": "A", "behaviours": ["Nobody"]}]}]})",
       "unregistered behaviour 'Nobody'"},
      // Numbers that do not fit the type they are stored in.
      {R"({"parameters": [{"name": "p", "type": "int", "default": 1e20}]})",
       "p.default is out of range"},
      {R"({"clips": [{"name": "C", "curves": [{"type": "Transform", "property": "localScale.x",
          "keys": [[0, 1e39]]}]}]})",
       "within float range"},
      {R"({"clips": [{"name": "C", "events": [{"function": "F", "int": 10000000000}]}]})",
       "range of an int"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]"
       "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
       "]]]]]]]]]]]]]]]",
       "nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each row keeps the count of one from including warnings of earlier rows.
    // That count also means that a bad asset gets a single warning, not a trail of them.
    ScopedLogCapture capture;
    EXPECT_EQ(AnimatorController::FromJson(c.text), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "AnimatorController : FromJson : "), 1);
    EXPECT_TRUE(capture.Contains(c.warning));
  }
}

TEST_F(AnimatorControllerJsonTest, AHugeNameInABadAssetIsQuotedShortInItsWarning) {
  // Each asset is refused for a fault that names an asset's own text; the
  // 100,000-byte name stands where that text goes.
  const std::string huge(100000, 'N');
  struct Case {
    std::string text;
    const char* warning;
  };
  // The long name takes the place of a state, clip, layer, transition target, behaviour,
  // parameter, type, property and condition mode in turn. In the first row the fault comes after
  // the long name and must still be readable. The second expects 'NNN with no closing quote,
  // because the name is cut.
  const Case cases[] = {
      {R"({"layers": [{"states": [{"name": ")" + huge + R"(", "clip": "Missing"}]}]})",
       "plays unknown clip 'Missing'"},
      {R"({"layers": [{"states": [{"name": "A", "clip": ")" + huge + R"("}]}]})",
       "plays unknown clip 'NNN"},
      {R"({"layers": [{"name": ")" + huge + R"(", "defaultState": "Nowhere", "states": []}]})",
       "enters unknown state 'Nowhere'"},
      {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": ")" + huge + R"("}]}]}]})",
       "leads to no state"},
      {R"({"layers": [{"states": [{"name": "A", "behaviours": [")" + huge + R"("]}]}]})",
       "unregistered behaviour"},
      {R"({"parameters": [{"name": ")" + huge + R"(", "type": "colour"}]})",
       "unknown parameter type 'colour'"},
      {R"({"parameters": [{"name": "p", "type": ")" + huge + R"("}]})", "unknown parameter type"},
      {R"({"clips": [{"name": "C", "curves": [{"type": "T", "property": ")" + huge +
           R"(", "keys": [[0]]}]}]})",
       "a key is [time, value]"},
      {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"mode": ")" +
           huge + R"(", "parameter": "p"}]}]}]}]})",
       "unknown condition mode"},
  };
  for (const Case& c : cases) {
    // The trace shows the expected warning and not the asset, whose 100,000 bytes would flood the
    // output of a failed test.
    SCOPED_TRACE(c.warning);
    ScopedLogCapture capture;
    EXPECT_EQ(AnimatorController::FromJson(c.text), nullptr);
    const auto lines = capture.sink().Lines();
    // This must be fatal, since the lines below read the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find(c.warning), std::string::npos)
        << lines[0].message.substr(0, 300);
    // The limit covers the whole message: prefix, fault and shortened name together.
    EXPECT_LT(lines[0].message.size(), 300u) << lines[0].message.substr(0, 300);
  }
}

TEST_F(AnimatorControllerJsonTest, LoadFromFileReadsAnAssetAndAMissingFileWarns) {
  const std::string path = ::testing::TempDir() + "screen_controller.json";
  {
    // The inner block closes the stream, so the text is flushed to disk before the loader opens
    // the file.
    std::ofstream out(path);
    out << kScreen;
  }
  EXPECT_NE(AnimatorController::LoadFromFile(path), nullptr);
  // Capturing starts after the good load, so the warning can only come from the missing file.
  ScopedLogCapture capture;
  EXPECT_EQ(AnimatorController::LoadFromFile(path + ".missing"), nullptr);
  EXPECT_TRUE(capture.Contains("AnimatorController : LoadFromFile : cannot open"));
}

}  // namespace
