#pragma once

#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/render/sorting_layers.h"
#include "support/engine_fixture.h"

namespace render_test {

/// A clean engine with a 540 x 960 screen and only the Default sorting layer.
class RenderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Reset();
    engine::InputFeed::Reset();
    engine::SortingLayers::Reset();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::Reset();
    engine::SortingLayers::Reset();
  }
};

}  // namespace render_test
