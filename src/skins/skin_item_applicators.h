#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "skins/skin_item_applicator_base.h"

namespace engine {
class Camera;
class Component;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Stepdash {
class Activator;
}

namespace VorAvod {

class MaterialInstance;

// The library's applicators. A target left empty is the component of that
// type on the applicator's own object, looked up on first use.

/// The camera's background colour.
class SkinItemApplicator_CameraBackgroundColor : public SkinItemApplicator_ColorBase {
 public:
  engine::Ref<engine::Camera> cameraComponent;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
};

/// A UI image's colour.
class SkinItemApplicator_ImageColor : public SkinItemApplicator_ColorBase {
 public:
  engine::Ref<engine::ui::Image> image;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
};

/// A UI text's colour.
class SkinItemApplicator_TextColor : public SkinItemApplicator_ColorBase {
 public:
  engine::Ref<engine::ui::Text> textComponent;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
};

/// A world sprite's colour.
class SkinItemApplicator_SpriteRendererColor : public SkinItemApplicator_ColorBase {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
};

/// A constant start colour for a particle system.
class SkinItemApplicator_ParticleSystemStartColor : public SkinItemApplicator_ColorBase {
 public:
  engine::Ref<engine::ParticleSystem> particleSystemComponent;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
};

/// The colour of the renderer's private material; a renderer still on its
/// shared material is left alone, so this never recolours other users.
class SkinItemApplicator_RendererMaterialColor : public SkinItemApplicator_ColorBase {
 public:
  engine::Ref<engine::Renderer> rendererComponent;
  AlphaMode alphaMode = AlphaMode::Replace;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
};

/// The colour of a designer-set material, for every renderer that shares it
/// (all the steps at once, say).
class SkinItemApplicator_SharedMaterialColor : public SkinItemApplicator_ColorBase {
 public:
  std::shared_ptr<engine::Material> material;
  AlphaMode alphaMode = AlphaMode::Replace;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
};

/// A `MaterialInstance`'s colour; a missing item puts the shared material
/// back instead of warning, so a skin may leave a part at the designer's colour.
class SkinItemApplicator_MaterialInstance_Color : public SkinItemApplicator_ColorBase {
 public:
  engine::Ref<MaterialInstance> materialInstance;
  AlphaMode alphaMode = AlphaMode::Replace;

 protected:
  void OnColorChange(const engine::Color& a_oColor) override;
  void OnMissingItem() override;
};

/// Switches a component on or off (behaviours only; others are always on).
class SkinItemApplicator_EnableComponent : public SkinItemApplicator_BoolBase {
 public:
  engine::Ref<engine::Component> targetComponent;

 protected:
  void OnBoolChange(bool a_bValue) override;
};

/// Local position := `offset` × the value.
class SkinItemApplicator_TransformLocalOffsetScale : public SkinItemApplicator_FloatBase {
 public:
  engine::Vector3 offset;

 protected:
  void OnFloatChange(float a_fValue) override;
};

/// Local scale := (1, 1, 1) × the value.
class SkinItemApplicator_TransformUniformScale : public SkinItemApplicator_FloatBase {
 protected:
  void OnFloatChange(float a_fValue) override;
};

/// A UI image's sprite.
class SkinItemApplicator_ImageSprite : public SkinItemApplicator_SpriteBase {
 public:
  engine::Ref<engine::ui::Image> image;

 protected:
  void OnSpriteChange(const SpritePtr& a_oSprite) override;
};

/// A world sprite's sprite.
class SkinItemApplicator_SpriteRendererSprite : public SkinItemApplicator_SpriteBase {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

 protected:
  void OnSpriteChange(const SpritePtr& a_oSprite) override;
};

/// An activator's selected index.
class SkinItemApplicator_ActivatorSelectedIndex : public SkinItemApplicator_IntBase {
 public:
  engine::Ref<Stepdash::Activator> activator;

 protected:
  void OnIntChange(int a_iValue) override;
};

}  // namespace VorAvod
