/*
 * Feeds synthetic fingers, mouse, keys and text into the engine and checks what Input and Screen
 * report afterwards. Events go in between frames through VirtualFinger or InputFeed, and the next
 * Frames call turns them into the snapshot that Input reads. When a press and its release arrive
 * together, the release is shown one frame later. Positions go in as window pixels or finger
 * positions and come out in rendered pixels with y up.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "input_fixture.h"

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::Screen;
using engine::TouchPhase;
using engine::Vector2;
using engine::VirtualFinger;

TEST_F(InputTest, TapWithinOneFrameStillShowsBeganThenEnded) {
  VirtualFinger finger;
  finger.Down({100, 200});
  finger.Up({100, 200});
  // PhasesOf steps the frames itself. Both events are queued before its first frame, yet the end
  // waits for the second, so game code polling once per frame still sees the tap begin.
  EXPECT_EQ(PhasesOf(0, 3), "BE-");
}

TEST_F(InputTest, HeldFingerMovesThenStaysAndReportsItsDelta) {
  VirtualFinger finger;
  finger.Down({10, 10});
  Frames(1);
  finger.Move({14, 13});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  engine::Touch touch = Input::GetTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  EXPECT_EQ(touch.position, Vector2(14, 13));
  // The delta is the way since the previous frame: (14 - 10, 13 - 10).
  EXPECT_EQ(touch.deltaPosition, Vector2(4, 3));
  EXPECT_EQ(PhasesOf(0, 1), "S");
  finger.Up();
  EXPECT_EQ(PhasesOf(0, 2), "E-");
}

TEST_F(InputTest, QuickSecondTapAtThePlaceCountsTwoTaps) {
  VirtualFinger finger;
  // The second tap lies about 5 pixels from the first, the third 295 pixels to the side.
  const Vector2 taps[] = {{100, 100}, {105, 98}, {400, 100}};
  int counts[3];
  for (int i = 0; i < 3; ++i) {
    finger.Down(taps[i]);
    Frames(1);
    counts[i] = Input::GetTouch(0).tapCount;
    finger.Up();
    // One frame shows the end and the next clears the finger, so the following Down opens a fresh
    // touch at index 0.
    Frames(2);
  }
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 1) << "far from the last tap";
}

TEST_F(InputTest, FingerIdsAreTheLowestFreeAndReused) {
  VirtualFinger a, b, c;
  a.Down({1, 1});
  b.Down({2, 2});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  a.Up();
  Frames(1);  // finger 0 shows Ended and still holds its id
  c.Down({3, 3});
  Frames(1);
  engine::Touch touch;
  // Looked up by id, because the order of touches in the list is not what is being tested.
  ASSERT_TRUE(Input::TryGetTouchByFingerId(0, &touch));
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, Vector2(3, 3));
  ASSERT_TRUE(Input::TryGetTouchByFingerId(1, &touch));
  EXPECT_EQ(touch.position, Vector2(2, 2));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsFollowed) {
  Input::SetMultiTouchEnabled(false);
  VirtualFinger first, second;
  first.Down({1, 1});
  second.Down({2, 2});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
  first.Up();
  // Moving the ignored finger after the first has lifted must not adopt it: a finger is taken on
  // its down event or not at all.
  second.Move({3, 3});
  Frames(2);
  EXPECT_EQ(Input::touchCount(), 0) << "the second finger was never taken";
}

TEST_F(InputTest, WindowPixelsBecomeRenderedPixelsWithYUp) {
  struct Case {
    int renderWidth, renderHeight;
    Vector2 window, rendered;
  };
  // Native window 1080 x 1920; SDL gives y down.
  const Case cases[] = {
      {1080, 1920, {0, 0}, {0, 1920}},
      {1080, 1920, {108, 1920}, {108, 0}},
      {540, 960, {108, 192}, {54, 864}},
      {810, 1440, {1080, 960}, {810, 720}},
  };
  // The mapping is x * renderWidth / 1080 and renderHeight - y * renderHeight / 1920. For the
  // third case that is 108 / 2 = 54 and 960 - 192 / 2 = 864.
  for (const Case& c : cases) {
    // Pointer 7 is never lifted, so without the reset it would carry over into the next case.
    InputFeed::Reset();
    Screen::Reset();
    Screen::SetNativeSize(1080, 1920);
    if (c.renderWidth != 1080) Screen::SetResolution(c.renderWidth, c.renderHeight, true);
    InputFeed::PointerDown(7, c.window);
    InputFeed::MouseMove(c.window);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, c.rendered)
        << c.renderWidth << " at " << c.window.x << "," << c.window.y;
    EXPECT_EQ(Input::mousePosition(), c.rendered);
    EXPECT_EQ(Screen::width(), c.renderWidth);
    EXPECT_EQ(Screen::nativeHeight(), 1920);
  }
}

TEST_F(InputTest, LeftMouseButtonIsFingerZeroUnlessSimulationIsOff) {
  Screen::SetNativeSize(540, 960);
  // Written as height minus 70 because window y runs down; the touch then reads y = 70. Window and
  // render size are equal here, so nothing is scaled.
  InputFeed::MouseMove({50, 960 - 70});
  InputFeed::MouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 70));
  // Move and release fall in the same frame, and the ended touch must carry the new position.
  InputFeed::MouseMove({60, 960 - 70});
  InputFeed::MouseButton(0, false);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 70));

  Input::simulateTouchWithMouse = false;
  InputFeed::MouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeyPressedAndReleasedInOneFrameShowsDownThenUp) {
  InputFeed::Key(SDLK_ESCAPE, true);
  // As with a quick tap, the release is held until the next frame, so the key reads as held for
  // one whole frame.
  InputFeed::Key(SDLK_ESCAPE, false);
  InputFeed::Key(SDLK_F13, true);  // not one of ours: ignored
  Frames(1);
  // Back and Escape are two names for the same key.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(engine::KeyCodeFromSdl(SDLK_q), KeyCode::Q);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  // Pieces arriving before one frame are joined in order. The bytes C3 A9 are one UTF-8 character
  // and must pass through unchanged.
  InputFeed::Text("Gu");
  InputFeed::Text("\xC3\xA9st");
  Frames(1);
  EXPECT_EQ(Input::inputString(), "Gu\xC3\xA9st");
  Frames(1);
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, DpiComesFromTheOverrideThenTheHostAndSurvivesResolutionChanges) {
  EXPECT_EQ(Screen::dpi(), 0);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  Screen::SetDpi(326);
  Screen::SetNativeSize(1080, 2400);
  Screen::SetResolution(810, 1800, false);
  EXPECT_EQ(Screen::dpi(), 326);
  EXPECT_EQ(Screen::nativeHeight(), 2400);
  Screen::SetDpiOverride(160);
  EXPECT_EQ(Screen::dpi(), 160);
  // Zero removes the override, and the value from SetDpi shows again.
  Screen::SetDpiOverride(0);
  EXPECT_EQ(Screen::dpi(), 326);
  // The window grows, the requested render size stays.
  Screen::SetNativeSize(1200, 2400);
  EXPECT_EQ(Screen::width(), 810);
  // The safe area is given in window pixels and scaled per axis: 810 / 1200 = 0.675 makes the
  // width 1080 into 729, and 1800 / 2400 = 0.75 makes 100 into 75 and 2200 into 1650.
  Screen::SetNativeSafeArea(engine::Rect(0, 100, 1080, 2200));
  EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 75, 729, 1650));
}
