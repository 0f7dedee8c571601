#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

enum class LightType { Directional };

/// A light for lit materials. The renderer uses the brightest enabled
/// directional light; its rays travel along the object's forward axis.
class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color(1.0f, 0.96f, 0.9f);
  float intensity = 1.0f;

  void OnEnable() override;
  void OnDisable() override;

  /// The direction the light travels in the world.
  Vector3 direction() const;
};

}  // namespace engine
