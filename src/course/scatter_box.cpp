/*
 * Fills a box centred on the object's origin with a grid of template copies, one per cell and
 * scaled to it. Copies from an earlier layout are reused in order, new ones are made only for
 * empty slots and leftovers are destroyed, so the layout can be run again after a parameter
 * change.
 */
#include "course/scatter_box.h"

#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace Kestrel {
namespace {

// A count of zero gives a zero cell instead of a division by zero.
float Cell(float size, int32_t count) {
  return count > 0 ? size / static_cast<float>(count) : 0.0f;
}

}  // namespace

engine::Vector3 ScatterBox::CellSize() const {
  return {Cell(parameters.width, parameters.widthCount),
          Cell(parameters.height, parameters.heightCount),
          Cell(parameters.depth, parameters.depthCount)};
}

void ScatterBox::ApplyParameters(const Parameters& newParameters) {
  parameters = newParameters;
  UpdateScatter();
}

void ScatterBox::UpdateScatter() {
  const engine::Vector3 c = CellSize();
  const engine::Vector3 o = Size() * -0.5f;
  size_t n = 0;
  if (!prefabToScatter && parameters.widthCount > 0 && parameters.heightCount > 0 &&
      parameters.depthCount > 0) {
    engine::Log::Warning("ScatterBox : UpdateScatter : '" + gameObject()->name() +
                         "' has no template to scatter");
  }
  for (int32_t i = 0; i < parameters.widthCount && prefabToScatter; ++i) {
    for (int32_t j = 0; j < parameters.heightCount; ++j) {
      for (int32_t k = 0; k < parameters.depthCount; ++k) {
        if (n == scatteredInstances.size()) scatteredInstances.emplace_back();
        engine::GameObject* instance = scatteredInstances[n].Get();
        if (!instance) {
          instance = engine::Instantiate(prefabToScatter, transform());
          scatteredInstances[n] = instance;
        }
        engine::Transform* t = instance->transform();
        if (t->parent() != transform()) t->SetParent(transform(), false);
        // Cell centres lie half a cell in from the corner: a size of 10 in cells of 2 puts them at
        // -4, -2, 0, 2 and 4.
        t->SetLocalPosition(o + engine::Vector3(c.x * (static_cast<float>(i) + 0.5f),
                                                c.y * (static_cast<float>(j) + 0.5f),
                                                c.z * (static_cast<float>(k) + 0.5f)));
        t->SetLocalRotation(engine::Quaternion::Identity());
        t->SetLocalScale(c);
        ++n;
      }
    }
  }
  // With no template or a count of zero n is still 0, so every earlier copy goes.
  for (size_t i = n; i < scatteredInstances.size(); ++i) {
    if (engine::GameObject* extra = scatteredInstances[i].Get()) engine::DestroyImmediate(extra);
  }
  scatteredInstances.resize(n);
}

}  // namespace Kestrel
