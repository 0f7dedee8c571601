#pragma once

#include <gtest/gtest.h>

#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace testing_support {

/// A clean engine for each test: no objects, no scenes, time at zero.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override { engine::Engine::Reset(); }

  /// Runs frames of `dt` seconds each.
  static void Frames(int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) engine::Engine::Frame(dt);
  }
};

}  // namespace testing_support
