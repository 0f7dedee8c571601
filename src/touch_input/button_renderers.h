#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
class SpriteRenderer;
class Texture;
namespace ui {
class Graphic;
struct Sprite;
}  // namespace ui
}  // namespace engine

namespace RorOdoriz {

class Button;

/// Shows a button's up and down look. With `downDelay`, a press shows its
/// down look only once held that long: a quick tap never flickers.
class ButtonRenderer : public engine::Behaviour {
 public:
  engine::Ref<Button> button;
  float downDelay = 0;
  bool waitForDown = false;
  float waitTimeRemainingBeforeDown = 0;

  virtual void SetUp() = 0;
  virtual void SetDown() = 0;
  /// Shows the button's current state and listens to its ups and downs (on
  /// enable, and for renderers added at run time).
  void Initialize();
  void AfterRuntimeCreation() { Initialize(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnButtonDown();
  void OnButtonUp();
  void StartWait();
  engine::Subscription down_;
  engine::Subscription up_;
};

/// Switches objects on and off: the up ones while up, the down ones while down.
class ButtonRenderer_ObjectActivation : public ButtonRenderer {
 public:
  std::vector<engine::Ref<engine::GameObject>> activateOnUp;
  std::vector<engine::Ref<engine::GameObject>> activateOnDown;

  void SetUp() override;
  void SetDown() override;
};

/// Swaps a renderer's material.
class ButtonRenderer_Material : public ButtonRenderer {
 public:
  engine::Ref<engine::Renderer> buttonRenderer;
  std::shared_ptr<engine::Material> up;
  std::shared_ptr<engine::Material> down;

  void SetUp() override;
  void SetDown() override;
};

/// The colour renderers: with `dontControlAlpha` the look's alpha stays and
/// only red, green and blue change. Each finds its target on its own object
/// when none is set.
class ButtonRenderer_ColorBase : public ButtonRenderer {
 public:
  engine::Color colorUp = engine::Color::white();
  engine::Color colorDown = engine::Color::black();
  bool dontControlAlpha = false;

  void SetUp() override { Paint(colorUp); }
  void SetDown() override { Paint(colorDown); }

 protected:
  /// The colour as shown: `wanted`, keeping `current`'s alpha when asked.
  engine::Color Blend(engine::Color current, engine::Color wanted) const;
  virtual void Paint(engine::Color a_oColor) = 0;
};

class ButtonRenderer_MaterialColor : public ButtonRenderer_ColorBase {
 public:
  engine::Ref<engine::Renderer> spriteRenderer;

 protected:
  void Paint(engine::Color a_oColor) override;
};

class ButtonRenderer_SpriteColor : public ButtonRenderer_ColorBase {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

 protected:
  void Paint(engine::Color a_oColor) override;
};

/// Colours an interface text (or any interface graphic).
class ButtonRenderer_TextColor : public ButtonRenderer_ColorBase {
 public:
  engine::Ref<engine::ui::Graphic> textMesh;

 protected:
  void Paint(engine::Color a_oColor) override;
};

class ButtonRenderer_SpriteTexture : public ButtonRenderer {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<engine::ui::Sprite> spriteUp;
  std::shared_ptr<engine::ui::Sprite> spriteDown;

  void SetUp() override;
  void SetDown() override;

 private:
  void Show(const std::shared_ptr<engine::ui::Sprite>& a_rSprite);
};

/// Sets the main texture of the renderer's own material.
class ButtonRenderer_Texture : public ButtonRenderer {
 public:
  engine::Ref<engine::Renderer> spriteRenderer;
  std::shared_ptr<engine::Texture> spriteUp;
  std::shared_ptr<engine::Texture> spriteDown;

  void SetUp() override;
  void SetDown() override;

 private:
  void Show(const std::shared_ptr<engine::Texture>& a_rTexture);
};

/// Does nothing: where a new renderer starts from.
class ButtonRenderer_Template : public ButtonRenderer {
 public:
  void SetUp() override {}
  void SetDown() override {}
};

}  // namespace RorOdoriz
