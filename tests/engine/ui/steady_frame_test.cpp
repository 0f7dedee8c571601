#include <gtest/gtest.h>


#include "engine/ui/text.h"
#include "ui_fixture.h"
#include "support/allocation_counter.h"


using engine::Vector2;
using namespace engine::ui;

TEST_F(UiTest, SteadyFrameWithAHeldFingerAllocatesNothing) {
  if (!allocation_counter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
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
  const long before = allocation_counter::Count();
  allocation_counter::Arm(true);
  Frames(10);
  Ui().CollectDrawLists(lists);
  allocation_counter::Arm(false);
  EXPECT_EQ(allocation_counter::Count() - before, 0);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0]->quads.size(), 20u);
}
