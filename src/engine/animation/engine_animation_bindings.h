#pragma once

namespace engine {

/// Registers the bindings of the engine's own components (interface
/// colours and opacity, layout rects, renderer material colours, effects,
/// cameras). AnimationBindings calls it before its first lookup; calling it
/// again does nothing.
void RegisterEngineAnimationBindings();

}  // namespace engine
