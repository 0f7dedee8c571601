#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "scenes/drawn_sprites.h"
#include "scenes/racer_assembly.h"

namespace engine {
class GameObject;
}

namespace VorAvod {
class SkinList;
}

namespace scenes {

/// The skin shop's name, for `ShopManager` and its buttons.
inline constexpr const char* kSkinShopName = "Skins";

/// A character skin's shop icon, named "Icon_" + the skin's id: the figure
/// from the waist up, drawn in parts from `parts` that the skin's "MainColor"
/// and "SecondaryColor" tint, with what it wears on its head; it turns while
/// its card's skin is the one worn.
engine::Template FigureIconTemplate(const std::string& nameID, FigureAccessory accessory,
                                    std::shared_ptr<const FigureIconParts> parts);

/// Adds the skin shop to the race scene's screens (`canvas`, as
/// AddScreensToRaceScene built it): the shop manager, the shop screen with
/// one card per character skin of `characters` (locked ones under a block
/// that shows the crowns still to pay), the crown balance, the close
/// button; and on the cover the shop button with its badge (lit when a
/// skin can be bought) and the crown balance.
void AddShopToRaceScene(engine::GameObject& canvas, VorAvod::SkinList& characters, int skinLayer);

}  // namespace scenes
