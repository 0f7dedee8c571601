#include <gtest/gtest.h>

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
