#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "course_fixture.h"
#include "engine/core/main_loop.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "engine/render/window_host.h"
#include "engine/storage/key_value_store.h"

namespace course_test {

/// CourseTest with a phone-shaped hidden window on the virtual display and
/// a store in memory, for the race drawn through a real GL context.
class CourseWindowTest : public CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    engine::KeyValueStore::Open(":memory:");
    engine::WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.hidden = true;
    options.vsync = false;
    options.paceFrames = false;
    std::string error;
    ASSERT_TRUE(host.Open(options, &error)) << error;
    engine::Engine::SetHost(&host);
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    CourseTest::TearDown();
    host.Close();
    engine::KeyValueStore::Close();
  }

  /// Pixels of `frame` within `tolerance` of `target` on every channel.
  static int CountNear(const engine::Texture& frame, engine::Color target, float tolerance) {
    int n = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const engine::Color c = frame.GetPixel(x, y);
        if (std::abs(c.r - target.r) < tolerance && std::abs(c.g - target.g) < tolerance &&
            std::abs(c.b - target.b) < tolerance) {
          ++n;
        }
      }
    }
    return n;
  }

  engine::WindowHost host;
};

}  // namespace course_test
