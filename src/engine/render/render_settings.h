#pragma once

#include "engine/math/color.h"

namespace engine {

/// The look of a whole scene: the ambient light every lit surface gets and
/// the distance fog. Each scene has its own (see RenderSystem::settings).
struct RenderSettings {
  Color ambientLight = Color(0.42f, 0.45f, 0.52f);
  bool fog = false;
  Color fogColor = Color(0.75f, 0.82f, 0.9f);
  /// Linear fog: clear up to the start distance, fully fogged at the end.
  float fogStartDistance = 20.0f;
  float fogEndDistance = 120.0f;

  /// The active scene's settings.
  static RenderSettings& Active();
};

}  // namespace engine
