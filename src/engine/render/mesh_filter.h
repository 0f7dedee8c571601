#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> initial) : mesh(std::move(initial)) {}

  /// Shared: several filters may point at one mesh, and they batch together.
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
