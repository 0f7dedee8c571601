/*
 * Hands a light to its scene's RenderSystem as a raw pointer when enabled, and withdraws it when
 * disabled.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"

namespace engine {

void Light::OnEnable() { gameObject()->scene()->System<RenderSystem>().AddLight(this); }

void Light::OnDisable() { gameObject()->scene()->System<RenderSystem>().RemoveLight(this); }

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
