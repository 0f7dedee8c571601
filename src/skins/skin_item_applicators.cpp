/*
 * Writes the value a skin item hands over into one property of a camera, image, text, renderer,
 * material, transform or activator. Component targets are mostly resolved through Own, and a
 * handler whose target cannot be found does nothing. The material handlers first pass the colour
 * through ApplyAlphaMode together with the colour in place, since only that one holds the alpha to
 * keep.
 */
#include "skins/skin_item_applicators.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/activator.h"
#include "skins/material_instance.h"

namespace VorAvod {
namespace {

// The target field, or the component of its type on the applicator's object.
template <class T>
T* Own(engine::Ref<T>& field, const engine::Component& self) {
  // A field that is already set wins; an empty one is searched again on every call until a
  // component turns up.
  if (!field) field = self.GetComponent<T>();
  return field.Get();
}

}  // namespace

void SkinItemApplicator_CameraBackgroundColor::OnColorChange(const engine::Color& a_oColor) {
  if (auto* camera = Own(cameraComponent, *this)) camera->backgroundColor = a_oColor;
}

void SkinItemApplicator_ImageColor::OnColorChange(const engine::Color& a_oColor) {
  if (auto* target = Own(image, *this)) target->color = a_oColor;
}

void SkinItemApplicator_TextColor::OnColorChange(const engine::Color& a_oColor) {
  if (auto* target = Own(textComponent, *this)) target->color = a_oColor;
}

void SkinItemApplicator_SpriteRendererColor::OnColorChange(const engine::Color& a_oColor) {
  if (auto* target = Own(sprite, *this)) target->color = a_oColor;
}

void SkinItemApplicator_ParticleSystemStartColor::OnColorChange(const engine::Color& a_oColor) {
  if (auto* target = Own(particleSystemComponent, *this))
    target->startColor = engine::ParticleMinMaxColor(a_oColor);
}

void SkinItemApplicator_RendererMaterialColor::OnColorChange(const engine::Color& a_oColor) {
  engine::Renderer* renderer = Own(rendererComponent, *this);
  if (!renderer || !renderer->hasMaterialInstance()) return;
  const auto& own = renderer->sharedMaterial();
  // With DontReplace, an item of (1, 0, 0, 1) over a current alpha of 0.5 gives (1, 0, 0, 0.5).
  own->color = ApplyAlphaMode(alphaMode, a_oColor, own->color);
}

void SkinItemApplicator_SharedMaterialColor::OnColorChange(const engine::Color& a_oColor) {
  if (material) material->color = ApplyAlphaMode(alphaMode, a_oColor, material->color);
}

void SkinItemApplicator_MaterialInstance_Color::OnColorChange(const engine::Color& a_oColor) {
  if (MaterialInstance* instance = Own(materialInstance, *this)) {
    instance->SetColor(ApplyAlphaMode(alphaMode, a_oColor, instance->Color()));
  }
}

// Without this, a colour applied from an earlier skin would stay after a change to one that lacks
// the item.
void SkinItemApplicator_MaterialInstance_Color::OnMissingItem() {
  if (MaterialInstance* instance = Own(materialInstance, *this)) instance->ResetToShareMaterial();
}

void SkinItemApplicator_EnableComponent::OnBoolChange(bool a_bValue) {
  // The cast gives null for an empty target as well as for a component that is not a behaviour.
  if (auto* behaviour = dynamic_cast<engine::Behaviour*>(targetComponent.Get()))
    behaviour->SetEnabled(a_bValue);
}

void SkinItemApplicator_TransformLocalOffsetScale::OnFloatChange(float a_fValue) {
  // Sets rather than adds, so applying twice does not drift: offset (0, 2, 0) with 1.5 gives (0,
  // 3, 0) each time.
  transform()->SetLocalPosition(offset * a_fValue);
}

void SkinItemApplicator_TransformUniformScale::OnFloatChange(float a_fValue) {
  // Overwrites all three axes, so a non-uniform scale set beforehand is lost.
  transform()->SetLocalScale(engine::Vector3::one() * a_fValue);
}

void SkinItemApplicator_ImageSprite::OnSpriteChange(const SpritePtr& a_oSprite) {
  if (auto* target = Own(image, *this)) target->sprite = a_oSprite;
}

void SkinItemApplicator_SpriteRendererSprite::OnSpriteChange(const SpritePtr& a_oSprite) {
  if (auto* target = Own(spriteRenderer, *this)) target->sprite = a_oSprite;
}

void SkinItemApplicator_ActivatorSelectedIndex::OnIntChange(int a_iValue) {
  if (auto* target = Own(activator, *this)) target->SetSelectedIndex(a_iValue);
}

}  // namespace VorAvod
