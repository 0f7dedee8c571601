#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

/// Anything the 3D pass draws: a mesh with a material at its transform.
/// Registers with the scene's RenderSystem while enabled and active.
///
/// `sharedMaterial` may be shared with other renderers (editing it changes
/// them all, and they batch together); `material()` gives this renderer its
/// own copy on first use and keeps returning that copy.
class Renderer : public Behaviour {
 public:
  /// The kind bit of every renderer type, clear of the interface's and the
  /// physics world's (engine/ui/ui_kind_bits.h).
  static constexpr uint8_t kComponentKindBits = 1u << 7;

  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own instance of its material (copied from the shared one
  /// the first time; a fresh white material when it had none).
  const std::shared_ptr<Material>& material();
  /// Replaces the instance (or the shared material) with `material`.
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  /// True once `material()` made this renderer its own copy.
  bool hasMaterialInstance() const { return ownsInstance_; }

  /// The sorting layer by name; an unknown name warns and keeps the layer.
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(const std::string& name);
  int sortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int id);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  /// Whether the 3D pass draws it (it stays registered when hidden).
  bool visible = true;

  /// The mesh to draw, or null when there is nothing to draw.
  virtual const Mesh* drawMesh() const = 0;
  /// Where the mesh is drawn: the object's transform unless a renderer
  /// sizes its mesh itself (sprites).
  virtual Matrix4x4 drawMatrix() const;
  /// Multiplies the material's colour for this renderer alone, without
  /// breaking its batch (sprite colours).
  virtual Color drawTint() const { return Color::white(); }
  /// Called once a drawn frame, after LateUpdate, for renderers that must
  /// bring their mesh or texture up to date before the cameras draw.
  virtual void PrepareDraw() {}
  /// The world bounds of the drawn mesh (for culling and sorting).
  Bounds bounds() const;

 private:
  friend class RenderSystem;
  std::shared_ptr<Material> sharedMaterial_;
  std::string sortingLayerName_ = "Default";
  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
  int registryIndex_ = -1;  // its place in the render system's list, -1 when not in it
  bool ownsInstance_ = false;
};

}  // namespace engine
