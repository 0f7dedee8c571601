#pragma once

#include <memory>
#include <vector>

namespace engine::ui {
struct Sprite;
}

namespace scenes {

/// The game's little pictures, drawn in code once (white shapes tint with
/// the image colour; the coloured ones carry their own colours).

/// A gold crown with three points and jewels, `size` pixels wide.
std::shared_ptr<engine::ui::Sprite> CrownSprite(int size);
/// A gold coin with a rim, `size` pixels across.
std::shared_ptr<engine::ui::Sprite> CoinSprite(int size);
/// Racer avatars: round faces in distinct skin and background colours,
/// with hair or ears, eyes and a mouth that differ from one to the next;
/// `count` distinct pictures, `size` pixels across.
std::vector<std::shared_ptr<engine::ui::Sprite>> AvatarSprites(int count, int size);

}  // namespace scenes
