/*
 * Ties component fields to the names an animation drives: each entry pairs a type name and a
 * property name with a getter and a setter that work in floats. Two templates cover what several
 * types share, four colour channels and the enabled flag; the one public function runs them, then
 * adds the properties of single types. The entries go to AnimationBindings, and the only changing
 * state here is the flag that makes registration run once.
 */
#include "engine/animation/engine_animation_bindings.h"

#include <string>

#include "engine/animation/animation_bindings.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// The order must match the components of color[c], because one index picks both the name and the
// value.
const char* const kChannels[4] = {"r", "g", "b", "a"};

// "color.r" ... "color.a" of an interface element.
template <class T>
void RegisterGraphicColor(const std::string& type) {
  for (int c = 0; c < 4; ++c) {
    AnimationBindings::Register<T>(
        type, std::string("color.") + kChannels[c], [c](const T& g) { return g.color[c]; },
        [c](T& g, float v) { g.color[c] = v; });
  }
  // A switch travels as a float: on reads as 1, and a write turns it on only above 0.5. A curve
  // rising evenly from 0 to 1 flips it just past halfway.
  AnimationBindings::Register<T>(
      type, "enabled", [](const T& g) { return g.enabled() ? 1.0f : 0.0f; },
      [](T& g, float v) { g.SetEnabled(v > 0.5f); });
}

// "material.color.r" ... of a renderer. Writing gives the renderer its own
// material, so a fade never spreads to every object sharing the look.
template <class T>
void RegisterRendererColor(const std::string& type) {
  for (int c = 0; c < 4; ++c) {
    // Reading uses sharedMaterial, so sampling a value does not give the renderer its own
    // material. A renderer without one reads as 1.
    AnimationBindings::Register<T>(
        type, std::string("material.color.") + kChannels[c],
        [c](const T& r) { return r.sharedMaterial() ? r.sharedMaterial()->color[c] : 1.0f; },
        [c](T& r, float v) { r.material()->color[c] = v; });
  }
  AnimationBindings::Register<T>(
      type, "enabled", [](const T& r) { return r.enabled() ? 1.0f : 0.0f; },
      [](T& r, float v) { r.SetEnabled(v > 0.5f); });
}

}  // namespace

void RegisterEngineAnimationBindings() {
  static bool done = false;
  if (done) return;
  // Set before the registrations start, so a call arriving while they run returns at once.
  done = true;

  RegisterGraphicColor<ui::Graphic>("Graphic");
  RegisterGraphicColor<ui::Image>("Image");
  RegisterGraphicColor<ui::Text>("Text");
  AnimationBindings::Register<ui::Image>(
      "Image", "fillAmount", [](const ui::Image& i) { return i.fillAmount; },
      [](ui::Image& i, float v) { i.fillAmount = v; });
  AnimationBindings::Register<ui::CanvasGroup>(
      "CanvasGroup", "alpha", [](const ui::CanvasGroup& g) { return g.alpha; },
      [](ui::CanvasGroup& g, float v) { g.alpha = v; });

  const char* const axes[2] = {"x", "y"};
  for (int a = 0; a < 2; ++a) {
    AnimationBindings::Register<ui::RectTransform>(
        "RectTransform", std::string("anchoredPosition.") + axes[a],
        [a](const ui::RectTransform& r) {
          return a == 0 ? r.anchoredPosition().x : r.anchoredPosition().y;
        },
        [a](ui::RectTransform& r, float v) {
          // The setter takes the whole position, so the current one is read first to keep the
          // other axis: at (10, 20), writing 5 to x stores (5, 20).
          Vector2 p = r.anchoredPosition();
          (a == 0 ? p.x : p.y) = v;
          r.SetAnchoredPosition(p);
        });
    AnimationBindings::Register<ui::RectTransform>(
        "RectTransform", std::string("sizeDelta.") + axes[a],
        [a](const ui::RectTransform& r) { return a == 0 ? r.sizeDelta.x : r.sizeDelta.y; },
        [a](ui::RectTransform& r, float v) { (a == 0 ? r.sizeDelta.x : r.sizeDelta.y) = v; });
  }

  RegisterRendererColor<Renderer>("Renderer");
  RegisterRendererColor<MeshRenderer>("MeshRenderer");
  RegisterRendererColor<TrailRenderer>("TrailRenderer");
  AnimationBindings::Register<TrailRenderer>(
      "TrailRenderer", "widthMultiplier", [](const TrailRenderer& t) { return t.widthMultiplier; },
      [](TrailRenderer& t, float v) { t.widthMultiplier = v; });

  // The getter reports the upper end of the range. With min 0.2 and max 0.8 it reads 0.8, and
  // writing 0.5 sets both to 0.5, which drops the spread.
  for (int c = 0; c < 4; ++c) {
    // Both ends of the start colour range move together.
    AnimationBindings::Register<ParticleSystem>(
        "ParticleSystem", std::string("startColor.") + kChannels[c],
        [c](const ParticleSystem& p) { return p.startColor.max[c]; },
        [c](ParticleSystem& p, float v) { p.startColor.min[c] = p.startColor.max[c] = v; });
  }
  AnimationBindings::Register<ParticleSystem>(
      "ParticleSystem", "rateOverTime", [](const ParticleSystem& p) { return p.rateOverTime; },
      [](ParticleSystem& p, float v) { p.rateOverTime = v; });

  AnimationBindings::Register<Camera>(
      "Camera", "fieldOfView", [](const Camera& c) { return c.fieldOfView; },
      [](Camera& c, float v) { c.fieldOfView = v; });
}

}  // namespace engine
