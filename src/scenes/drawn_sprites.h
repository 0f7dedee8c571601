#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "scenes/racer_assembly.h"

namespace engine::ui {
struct Sprite;
}

namespace scenes {

/// The game's little pictures, drawn in code (white shapes tint with the
/// image colour; the coloured ones carry their own colours). Each is painted
/// once per process and the same sprite is handed to every caller asking
/// with the same arguments: never change one.

/// A gold crown with three points and jewels, `size` pixels wide.
std::shared_ptr<engine::ui::Sprite> CrownSprite(int size);
/// A white tick, thick and rounded at its ends, `size` pixels across (the
/// game's face has no tick glyph).
std::shared_ptr<engine::ui::Sprite> CheckSprite(int size);
/// A white "play" triangle pointing right, `size` pixels across (the video
/// badge of the offers; the game's face has no such glyph).
std::shared_ptr<engine::ui::Sprite> PlaySprite(int size);
/// A chequered finish flag on its pole, `size` pixels across.
std::shared_ptr<engine::ui::Sprite> FinishFlagSprite(int size);
/// A hand with its index finger down on the screen, `size` pixels across:
/// the steering hint's (white, so the image tints it).
std::shared_ptr<engine::ui::Sprite> HandSprite(int size);
/// A gold coin with a rim, `size` pixels across.
std::shared_ptr<engine::ui::Sprite> CoinSprite(int size);
/// A cut gem seen from the side, green with lighter facets, `size` pixels across.
std::shared_ptr<engine::ui::Sprite> GemSprite(int size);
/// A character skin's shop icon: the racer's figure from the front, body
/// and head in `main`, limbs in `secondary`, with what it wears on its head.
std::shared_ptr<engine::ui::Sprite> FigureIconSprite(engine::Color main, engine::Color secondary,
                                                     FigureAccessory accessory, int size);
/// The parts of a figure's shop icon, each on its own square of `size`
/// pixels so they lie one over the other: white (the ears a shade darker)
/// for the skins to tint, the face in its own ink. Shared by every icon.
struct FigureIconParts {
  std::shared_ptr<engine::ui::Sprite> ears, crest, leftUpperLeg, rightUpperLeg, arms, body, face,
      cap;
  static FigureIconParts Paint(int size);
};

/// A white padlock (tinted by its image), `size` pixels across.
std::shared_ptr<engine::ui::Sprite> PadlockSprite(int size);

/// Racer avatars: round faces in distinct skin and background colours,
/// with hair or ears, eyes and a mouth that differ from one to the next;
/// `count` distinct pictures, `size` pixels across.
std::vector<std::shared_ptr<engine::ui::Sprite>> AvatarSprites(int count, int size);

}  // namespace scenes
