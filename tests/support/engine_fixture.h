#pragma once

#include <gtest/gtest.h>

#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"

namespace testing_support {

/// Everything a test may have left behind: objects, scenes, time, and the
/// statics that registered their reset (static events, singleton slots,
/// fingers, screen sizes).
inline void ResetEngine() { engine::Engine::Reset(); }

/// A clean engine for each test: no objects, no scenes, time at zero.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  void TearDown() override { ResetEngine(); }

  /// Runs frames of `dt` seconds each.
  static void Frames(int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) engine::Engine::Frame(dt);
  }
};

}  // namespace testing_support
