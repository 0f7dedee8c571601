#pragma once

#include "engine/input/headless_input_host.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "support/engine_fixture.h"

/// A clean engine with the headless input host and default screen facts.
class InputTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Engine::SetHost(&host_);
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    EngineTest::TearDown();
  }

  /// The phases of finger `id` over the next `count` frames; 'B' began,
  /// 'M' moved, 'S' stationary, 'E' ended, 'C' canceled, '-' absent.
  static std::string PhasesOf(int fingerId, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      Frames(1);
      engine::Touch touch;
      out += engine::Input::TryGetTouchByFingerId(fingerId, &touch)
                 ? "BMSEC"[static_cast<int>(touch.phase)]
                 : '-';
    }
    return out;
  }

  engine::HeadlessInputHost host_;
};
