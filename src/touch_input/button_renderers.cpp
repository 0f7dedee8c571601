/*
 * Makes a button's up or down state visible by switching objects, materials, colours, sprites or
 * textures. `ButtonRenderer` listens to the button's `onDown` and `onUp` and decides when to call
 * `SetUp` or `SetDown`, which the subclasses implement. With a positive `downDelay` a press only
 * starts a countdown that `Update` finishes. The colour subclasses share one such pair and differ
 * in their `Paint`.
 */
#include "touch_input/button_renderers.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "touch_input/button.h"

namespace RorOdoriz {
namespace {

// A target left empty is looked up on the renderer's own object the first
// time it is needed, so a renderer set up before its target still works.
template <class T>
T* Resolve(engine::Ref<T>& a_rField, engine::GameObject* a_pOwner) {
  // When the lookup fails the field stays empty and the result is null, so callers check for null
  // and the next call searches again.
  if (!a_rField && a_pOwner) {
    if (T* found = a_pOwner->GetComponent<T>()) a_rField = engine::Ref<T>(found);
  }
  return a_rField.Get();
}

}  // namespace

void ButtonRenderer::Initialize() {
  Button* target = button.Get();
  if (!target) return;
  // A disabled button leaves the look untouched, but the subscriptions below are still made, so
  // its later ups and downs are shown.
  if (target->enabled()) {
    // A button already held at this point waits the full delay again, however long the press has
    // lasted.
    if (target->Pressed() && downDelay > 0) {
      StartWait();
    } else if (target->Pressed()) {
      waitForDown = false;
      SetDown();
    } else {
      waitForDown = false;
      SetUp();
    }
  }
  // Subscriptions replace the earlier ones: enabling twice never listens twice.
  down_ = engine::Subscription(target->onDown, [this] { OnButtonDown(); });
  up_ = engine::Subscription(target->onUp, [this] { OnButtonUp(); });
}

void ButtonRenderer::StartWait() {
  waitForDown = true;
  waitTimeRemainingBeforeDown = downDelay;
}

void ButtonRenderer::OnButtonDown() {
  if (downDelay > 0) {
    StartWait();
    return;
  }
  waitForDown = false;
  SetDown();
}

void ButtonRenderer::OnButtonUp() {
  // Stops the countdown, or `Update` would show the down look after the button is up. With a delay
  // of 0.1 s, a tap of 0.06 s never reaches `SetDown`.
  waitForDown = false;
  SetUp();
}

void ButtonRenderer::OnEnable() {
  if (button) Initialize();
}

void ButtonRenderer::OnDisable() {
  // Presses made while the renderer is disabled go unheard; the next `OnEnable` reads the button's
  // state afresh through `Initialize`.
  down_.Reset();
  up_.Reset();
}

void ButtonRenderer::Update() {
  if (!waitForDown) return;
  waitTimeRemainingBeforeDown -= engine::Time::deltaTime();
  if (waitTimeRemainingBeforeDown <= 0) {
    waitForDown = false;
    SetDown();
  }
}

namespace {
void SetActive(const std::vector<engine::Ref<engine::GameObject>>& a_rObjects, bool a_bActive) {
  for (const auto& object : a_rObjects) {
    if (engine::GameObject* live = object.Get()) live->SetActive(a_bActive);
  }
}
}  // namespace

void ButtonRenderer_ObjectActivation::SetUp() {
  // The objects of the other state go off first, so one listed in both ends up active.
  SetActive(activateOnDown, false);
  SetActive(activateOnUp, true);
}

void ButtonRenderer_ObjectActivation::SetDown() {
  SetActive(activateOnUp, false);
  SetActive(activateOnDown, true);
}

// Here the target has to be set beforehand: unlike the colour, sprite and texture renderers, this
// one does not search its own object.
void ButtonRenderer_Material::SetUp() {
  if (engine::Renderer* target = buttonRenderer.Get()) target->SetMaterial(up);
}

void ButtonRenderer_Material::SetDown() {
  if (engine::Renderer* target = buttonRenderer.Get()) target->SetMaterial(down);
}

engine::Color ButtonRenderer_ColorBase::Blend(engine::Color current, engine::Color wanted) const {
  // With a current alpha of 0.3, an opaque red comes out as red at 0.3, so a fade applied
  // elsewhere survives the colour change.
  if (dontControlAlpha) wanted.a = current.a;
  return wanted;
}

void ButtonRenderer_MaterialColor::Paint(engine::Color a_oColor) {
  engine::Renderer* target = Resolve(spriteRenderer, gameObject());
  if (!target) return;
  const auto& material = target->material();
  material->color = Blend(material->color, a_oColor);
}

void ButtonRenderer_SpriteColor::Paint(engine::Color a_oColor) {
  engine::SpriteRenderer* target = Resolve(spriteRenderer, gameObject());
  if (!target) return;
  target->color = Blend(target->color, a_oColor);
}

void ButtonRenderer_TextColor::Paint(engine::Color a_oColor) {
  engine::ui::Graphic* target = Resolve(textMesh, gameObject());
  if (!target) return;
  target->color = Blend(target->color, a_oColor);
}

// An unset sprite is assigned like any other, so a state without one clears the target's sprite.
void ButtonRenderer_SpriteTexture::Show(const std::shared_ptr<engine::ui::Sprite>& a_rSprite) {
  if (engine::SpriteRenderer* target = Resolve(spriteRenderer, gameObject()))
    target->sprite = a_rSprite;
}
void ButtonRenderer_SpriteTexture::SetUp() { Show(spriteUp); }
void ButtonRenderer_SpriteTexture::SetDown() { Show(spriteDown); }

void ButtonRenderer_Texture::Show(const std::shared_ptr<engine::Texture>& a_rTexture) {
  if (engine::Renderer* target = Resolve(spriteRenderer, gameObject()))
    target->material()->mainTexture = a_rTexture;
}
void ButtonRenderer_Texture::SetUp() { Show(spriteUp); }
void ButtonRenderer_Texture::SetDown() { Show(spriteDown); }

}  // namespace RorOdoriz
