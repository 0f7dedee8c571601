#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/elements.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine {
class AnimationClip;
class AnimationCurve;
class AnimatorController;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Stepdash {
class ActivationController_Animator;
}

/// The pieces every screen of the race is built from, shared by the
/// screens and the shop so they look like one game.
namespace scenes::screen_parts {

/// The rounded shapes, white so each image tints them. Sliced, so one small
/// bitmap serves every size; a pill's corners are half its height.
struct Sprites {
  std::shared_ptr<engine::ui::Sprite> panel = engine::ui::SpriteShapes::RoundedRect(128, 128, 55);
  std::shared_ptr<engine::ui::Sprite> pill = engine::ui::SpriteShapes::RoundedRect(160, 160, 74);
  std::shared_ptr<engine::ui::Sprite> smallPill =
      engine::ui::SpriteShapes::RoundedRect(128, 128, 54);
  std::shared_ptr<engine::ui::Sprite> circle = engine::ui::SpriteShapes::Circle(256);
};

/// Rects anchored to a point of the parent and placed by their centre, as
/// every interface of the game lays them.
using engine::ui::AddRect;
using engine::ui::Element;
/// An image that lets taps through (the screens are the game's tap surface).
engine::ui::Image* AddImage(engine::GameObject* go,
                            const std::shared_ptr<engine::ui::Sprite>& sprite, engine::Color color);
engine::ui::Text* AddLabel(engine::GameObject* go, const std::string& text, int fontSize,
                           engine::Color color,
                           engine::ui::FontStyle style = engine::ui::FontStyle::Bold);
/// Shows the text of `stringId` in the current language, and again after
/// each change of language; an empty id leaves the label as it is.
engine::ui::Text* Localise(engine::ui::Text* label, const std::string& stringId);
/// A label showing the text of `stringId` (see Localise).
engine::ui::Text* AddLocalisedLabel(engine::GameObject* go, const std::string& stringId,
                                    int fontSize, engine::Color color,
                                    engine::ui::FontStyle style = engine::ui::FontStyle::Bold);
void AddShadow(const char* name, engine::GameObject* parent,
               const std::shared_ptr<engine::ui::Sprite>& sprite, engine::Vector2 anchor,
               engine::Vector2 position, engine::Vector2 size);
/// The level theme recolours the image ("UIPanelColor").
void ThemedPanel(engine::ui::Image* image);
void AddDim(engine::GameObject* screen, engine::Color shade);
/// A clip that scales its object in the plane by `curve` (a pop, a pulse).
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name,
                                                 const engine::AnimationCurve& curve,
                                                 bool loop = false);
/// A full-screen screen root with its fade group, show/hide animator and
/// the controller that switches it on and off around them.
Stepdash::ActivationController_Animator* MakeScreen(
    const char* name, engine::GameObject* canvas,
    const std::shared_ptr<engine::AnimatorController>& animation, engine::GameObject** root);

}  // namespace scenes::screen_parts
