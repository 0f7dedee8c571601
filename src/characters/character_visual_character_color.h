#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Stepdash {

class Character;

/// Paints one target with its character's interface colour: once when it
/// starts listening, and on every change of that colour.
class Character_Visual_CharacterColor : public engine::Behaviour {
 public:
  /// Paint at all.
  bool active = true;
  engine::Ref<Stepdash::Character> character;

  /// Listens to `character` (again, after the field changed) and paints.
  void SetCharacter(Stepdash::Character* value);
  void Paint();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void PaintTarget(const engine::Color& color) = 0;

 private:
  void Listen();
  engine::Subscription hudColorChanged_;
  engine::Ref<Stepdash::Character> listened_;
};

class Character_Visual_CharacterColor_Image : public Character_Visual_CharacterColor {
 public:
  engine::Ref<engine::ui::Image> imageComponent;

 protected:
  void PaintTarget(const engine::Color& color) override;
};

class Character_Visual_CharacterColor_Sprite : public Character_Visual_CharacterColor {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

 protected:
  void PaintTarget(const engine::Color& color) override;
};

class Character_Visual_CharacterColor_Text : public Character_Visual_CharacterColor {
 public:
  engine::Ref<engine::ui::Text> textComponent;

 protected:
  void PaintTarget(const engine::Color& color) override;
};

}  // namespace Stepdash
