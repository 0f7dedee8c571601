#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/main_loop.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/render/sorting_layers.h"
#include "support/engine_fixture.h"
#include "support/screenshot_support.h"

namespace render_test {

/// A clean engine with a 540 x 960 screen and only the Default sorting
/// layer (the engine reset puts both back).
class RenderTest : public testing_support::EngineTest {};

/// RenderTest with a real, hidden 270 x 480 window as the frame host. The
/// suite runs under a virtual X server with Mesa: a test that cannot open
/// the window fails, it is never skipped.
class GlWindowTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    testing_support::OpenHiddenWindow(host, 270, 480);
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    RenderTest::TearDown();
    host.Close();
  }

  engine::WindowHost host;
};

}  // namespace render_test
