#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/ui/text.h"
#include "harness/allocation_counter.h"
#include "ui_fixture.h"

using engine::Vector2;
using namespace engine::ui;

TEST_F(UiTest, SteadyFrameWithAHeldFingerAllocatesNothing) {
  if (!harness::AllocationCounter::Installed()) GTEST_SKIP() << "the sanitizer owns the allocator";
  engine::GameObject* canvas = MakeCanvas();
  canvas->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    Button* b = MakeButton("Row", canvas, {0, -300.0f + 60 * i}, {300, 50}, &clicks);
    engine::GameObject* label = MakeElement("Label", b->gameObject(), {}, {280, 40});
    label->AddComponent<Text>()->text = "Row " + std::to_string(i);
  }
  engine::VirtualFinger finger;
  finger.Down(Centre());
  Frames(5);  // warm up: buffers grow, glyphs are drawn
  std::vector<const DrawList*> lists;
  Ui().CollectDrawLists(lists);
  harness::AllocationCounter::Start();
  Frames(10);
  Ui().CollectDrawLists(lists);
  harness::AllocationCounter::Stop();
  EXPECT_EQ(harness::AllocationCounter::Count(), 0u);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0]->quads.size(), 20u);
}

// A frame lays out once for drawing. A finger going down adds one for the
// frame's first press, however many fingers and canvases; held, moving,
// lifted and hovering pointers are tested against what the last frame drew.
TEST_F(UiTest, AFrameLaysOutOnceAndTwiceWhenFingersGoDown) {
  enum class Act { Hold, Drag, Tap };
  struct Case {
    const char* what;
    int fingers;
    Act act;
    // Over six frames; tapping fingers go down on three of them.
    uint64_t layouts;
  };
  const Case cases[] = {
      {"the mouse hovering alone", 0, Act::Hold, 6},
      {"one finger held", 1, Act::Hold, 6},
      {"three fingers held", 3, Act::Hold, 6},
      {"three fingers dragging", 3, Act::Drag, 6},
      {"one finger tapping, down a frame and up the next", 1, Act::Tap, 9},
      {"three fingers tapping together", 3, Act::Tap, 9},
  };
  engine::GameObject* canvas = MakeCanvas();
  int clicks = 0;
  for (int i = 0; i < 4; ++i) MakeButton("Row", canvas, {0, -200.0f + 100 * i}, {300, 80}, &clicks);
  MakeButton("Other", MakeCanvas(1, "Over"), {0, 300}, {200, 80}, &clicks);
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<engine::VirtualFinger>> fingers;
    for (int f = 0; f < c.fingers; ++f) {
      fingers.push_back(std::make_unique<engine::VirtualFinger>());
      if (c.act != Act::Tap) fingers.back()->Down(Centre({-100.0f + 100 * f, -150}));
    }
    Frames(1);
    const uint64_t before = Ui().layoutCount();
    constexpr uint64_t kFrames = 6;
    for (uint64_t frame = 0; frame < kFrames; ++frame) {
      for (size_t f = 0; f < fingers.size(); ++f) {
        engine::VirtualFinger& finger = *fingers[f];
        if (c.act == Act::Drag) finger.Move(finger.position() + Vector2(0, 3));
        if (c.act == Act::Tap && finger.isDown()) {
          finger.Up();
        } else if (c.act == Act::Tap) {
          finger.Down(Centre({-100.0f + 100 * static_cast<float>(f), -150}));
        }
      }
      Frames(1);
    }
    EXPECT_EQ(Ui().layoutCount() - before, c.layouts);
    for (auto& finger : fingers) {
      if (finger->isDown()) finger->Up();
    }
    Frames(1);
  }
}

// The mouse is tested against what was drawn: a button that moves under a
// still mouse lights up in the frame after the one that drew it there.
TEST_F(UiTest, TheHoveringMouseSeesWhatTheLastFrameDrew) {
  engine::GameObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* button = MakeButton("Moving", canvas, {0, 300}, {200, 80}, &clicks);
  // The window is the headless 540 x 960; window pixels have y down.
  engine::InputFeed::MouseMove({270, 480});
  Frames(2);
  ASSERT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
  button->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
  Frames(1);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal)
      << "the frame before drew it elsewhere";
  Frames(1);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
}
