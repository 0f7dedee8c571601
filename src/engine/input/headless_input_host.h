#pragma once

#include "engine/core/main_loop.h"
#include "engine/input/input_feed.h"

namespace engine {

/// The platform step of a run without a window: no events of its own, only
/// the scripted and code-driven fingers, turned into each frame's snapshot.
/// A host with a window does the same around its SDL events.
class HeadlessInputHost : public FrameHost {
 public:
  void PollEvents() override {
    InputFeed::BeginFrame();
    InputFeed::EndFrame();
  }
};

}  // namespace engine
