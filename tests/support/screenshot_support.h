#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/main_loop.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/render/window_host.h"

/// What the screenshot tests share: a hidden window to draw into, the
/// picture kept for a look, and the checks of its pixels.
namespace testing_support {

/// Opens `host` as a hidden window of `width` x `height` on the virtual
/// display and makes it the engine's frame host. The suite runs under a
/// virtual X server with Mesa: a test that cannot open the window fails, it
/// is never skipped.
inline void OpenHiddenWindow(engine::WindowHost& host, int width, int height) {
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  options.paceFrames = false;
  std::string error;
  ASSERT_TRUE(host.Open(options, &error)) << error;
  engine::Engine::SetHost(&host);
}

/// Writes `frame` to the test folder as `fileName` (with its ".png"), for
/// a person to look at.
inline void KeepShot(const engine::Texture& frame, const std::string& fileName) {
  std::string error;
  EXPECT_TRUE(engine::WritePng(frame, ::testing::TempDir() + fileName + ".png", &error)) << error;
}

/// Each channel of `actual` within `tolerance` of `expected`.
inline void ExpectColourNear(engine::Color actual, engine::Color expected, float tolerance,
                             const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

/// The pixel at a fraction of `box` (in the frame's pixels).
inline engine::Color PixelIn(const engine::Texture& frame, const engine::Rect& box, float fx,
                             float fy) {
  return frame.GetPixel(static_cast<int>(box.x + fx * box.width),
                        static_cast<int>(box.y + fy * box.height));
}

/// The share of `box`'s pixels, sampled on a grid of fractions of it, that
/// pass `test`.
struct SampleGrid {
  float fromX, toX, stepX;
  float fromY, toY, stepY;
};
template <class Test>
float ShareOfPixels(const engine::Texture& frame, const engine::Rect& box, const SampleGrid& grid,
                    Test test) {
  int passed = 0, all = 0;
  for (float fy = grid.fromY; fy < grid.toY; fy += grid.stepY) {
    for (float fx = grid.fromX; fx < grid.toX; fx += grid.stepX) {
      ++all;
      if (test(PixelIn(frame, box, fx, fy))) ++passed;
    }
  }
  return all ? static_cast<float>(passed) / static_cast<float>(all) : 0;
}

/// Share of a control's pixels far from its `ground` (away from its rounded
/// rim): something, its label, is drawn there.
inline float DrawnShare(const engine::Texture& frame, const engine::Rect& box, engine::Color ground,
                        float apart) {
  return ShareOfPixels(frame, box, {0.05f, 0.96f, 0.02f, 0.1f, 0.95f, 0.05f}, [&](engine::Color c) {
    return std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > apart;
  });
}

/// Share of a box's pixels clearly darker than a white card: it is written on.
inline float InkShare(const engine::Texture& frame, const engine::Rect& box) {
  return ShareOfPixels(frame, box, {0.02f, 1, 0.02f, 0.05f, 1, 0.05f},
                       [](engine::Color c) { return c.r + c.g + c.b < 2.4f; });
}

}  // namespace testing_support
