/*
 * Keeps the colour of an image, sprite or text in step with a character's interface colour. Listen
 * subscribes to the change event of the character's colours and then paints; the event leads to
 * Paint as well, which reads the current colour and hands it to the subclass's PaintTarget. Awake
 * starts this, Start repeats it when needed, and OnDestroy ends the subscription.
 */
#include "characters/character_visual_character_color.h"

#include "characters/character.h"
#include "characters/character_colors.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Stepdash {

void Character_Visual_CharacterColor::SetCharacter(Stepdash::Character* value) {
  character = value;
  Listen();
}

void Character_Visual_CharacterColor::Listen() {
  // Dropped before the early return, so a null character, or one without colours, leaves no
  // subscription to the former one.
  hudColorChanged_.Reset();
  listened_ = character;
  const Stepdash::Character* c = character.Get();
  CharacterColors* colors = c ? c->colors.Get() : nullptr;
  if (!colors) return;
  hudColorChanged_ = engine::Subscription(colors->onHUDColorChanged, [this] { Paint(); });
  Paint();
}

void Character_Visual_CharacterColor::Paint() {
  if (!active) return;
  const Stepdash::Character* c = character.Get();
  const CharacterColors* colors = c ? c->colors.Get() : nullptr;
  if (colors) PaintTarget(colors->HUDColor());
}

void Character_Visual_CharacterColor::Awake() { Listen(); }

// A template may name the character after the painter woke.
void Character_Visual_CharacterColor::Start() {
  // Also true when the character is the same but Awake found no colours on it to subscribe to.
  if (!(listened_ == character) || !hudColorChanged_) Listen();
}

void Character_Visual_CharacterColor::OnDestroy() { hudColorChanged_.Reset(); }

void Character_Visual_CharacterColor_Image::PaintTarget(const engine::Color& color) {
  if (auto* image = imageComponent.Get()) image->color = color;
}

void Character_Visual_CharacterColor_Sprite::PaintTarget(const engine::Color& color) {
  if (auto* sprite = spriteRenderer.Get()) sprite->color = color;
}

void Character_Visual_CharacterColor_Text::PaintTarget(const engine::Color& color) {
  if (auto* text = textComponent.Get()) text->color = color;
}

}  // namespace Stepdash
