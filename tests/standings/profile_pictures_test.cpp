/*
 * Checks that drawn sprites differ where they should and are reused for equal arguments, and that
 * racers receive pictures from a shared pool without repeats. The sprite tests call the painting
 * functions directly and compare pixels or object identity. The pool tests fill a manager with
 * small avatars, link bare racers to their pictures and subscribe to the change event. Only then
 * do they trigger the game's first load and run a frame, after which they count what was handed
 * out and what the pool has left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "characters/characters_fixture.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/sprite.h"
#include "game_flow/game.h"
#include "scenes/drawn_sprites.h"
#include "standings/player.h"
#include "standings/profile_picture.h"
#include "standings/profile_picture_manager.h"

namespace standings_test {
namespace {

using characters_test::RacersTest;
using Stepdash::ProfilePicture;
using Stepdash::ProfilePictureManager;
using SpriteRef = std::shared_ptr<engine::ui::Sprite>;

TEST(DrawnSprites, EveryAvatarIsADifferentPicture) {
  const std::vector<SpriteRef> avatars = scenes::AvatarSprites(32, 48);
  ASSERT_EQ(avatars.size(), 32u);
  // Pictures told apart by a hash of their pixels.
  std::set<uint64_t> distinct;
  for (const SpriteRef& a : avatars) {
    ASSERT_EQ(a->texture.width, 48);
    int opaque = 0;
    // Starting at 3 and stepping by 4 visits only the alpha byte of each RGBA pixel. More than
    // 1152 of them must be nearly opaque; a full disc 48 pixels across covers about 1810, so an
    // outline alone would fail.
    for (size_t i = 3; i < a->texture.rgba.size(); i += 4)
      opaque += a->texture.rgba[i] > 200 ? 1 : 0;
    EXPECT_GT(opaque, 48 * 48 / 2) << "a filled round picture";
    uint64_t hash = 1469598103934665603ull;
    // Xor followed by a multiply makes the hash depend on the order of the bytes as well as their
    // values. The unsigned product wraps at 64 bits, which is well defined.
    for (const uint8_t byte : a->texture.rgba) hash = (hash ^ byte) * 1099511628211ull;
    distinct.insert(hash);
  }
  EXPECT_EQ(distinct.size(), avatars.size());
}

// A scene load asks for the same pictures again and again (every shop card
// for its crown, padlock and tick): the same arguments get the very sprite
// painted first, other arguments a picture of their own.
TEST(DrawnSprites, APictureIsPaintedOnceForItsArguments) {
  using engine::Color;
  using engine::ui::SpriteShapes;
  using scenes::FigureAccessory;
  struct Case {
    const char* what;
    // Held as functions so that both requests are made inside the loop, one after the other, under
    // the trace of their own case.
    std::function<SpriteRef()> first, second;
    bool same;
  };
  const Color red(1, 0, 0), blue(0, 0, 1);
  // The figure icon lambdas capture the two colours by reference, so the colours must live as long
  // as this table.
  const Case cases[] = {
      {"a crown asked twice", [] { return scenes::CrownSprite(64); },
       [] { return scenes::CrownSprite(64); }, true},
      {"crowns of two sizes", [] { return scenes::CrownSprite(64); },
       [] { return scenes::CrownSprite(32); }, false},
      {"a crown and a coin of one size", [] { return scenes::CrownSprite(64); },
       [] { return scenes::CoinSprite(64); }, false},
      {"one figure icon",
       [&] { return scenes::FigureIconSprite(red, blue, FigureAccessory::Cap, 48); },
       [&] { return scenes::FigureIconSprite(red, blue, FigureAccessory::Cap, 48); }, true},
      {"figure icons in two colours",
       [&] { return scenes::FigureIconSprite(red, blue, FigureAccessory::Cap, 48); },
       [&] { return scenes::FigureIconSprite(blue, blue, FigureAccessory::Cap, 48); }, false},
      {"figure icons with two headwears",
       [&] { return scenes::FigureIconSprite(red, blue, FigureAccessory::Cap, 48); },
       [&] { return scenes::FigureIconSprite(red, blue, FigureAccessory::Ears, 48); }, false},
      {"an avatar asked twice", [] { return scenes::AvatarSprites(3, 40)[2]; },
       [] { return scenes::AvatarSprites(3, 40)[2]; }, true},
      {"a rounded panel asked twice", [] { return SpriteShapes::RoundedRect(64, 64, 20); },
       [] { return SpriteShapes::RoundedRect(64, 64, 20); }, true},
      {"panels of two radii", [] { return SpriteShapes::RoundedRect(64, 64, 20); },
       [] { return SpriteShapes::RoundedRect(64, 64, 21); }, false},
      {"a disc and a ring", [] { return SpriteShapes::Circle(64); },
       [] { return SpriteShapes::Circle(64, 8); }, false},
      {"plain white sprites, made fresh for tests to change", [] { return SpriteShapes::White(); },
       [] { return SpriteShapes::White(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SpriteRef a = c.first();
    const SpriteRef b = c.second();
    // Two null results would compare equal and pass as the same sprite, so both are checked first.
    ASSERT_TRUE(a && b);
    // Compares the pointers, not the pixels: two white sprites look alike and still count as
    // different. The texture versions must agree with that identity.
    EXPECT_EQ(a == b, c.same);
    EXPECT_EQ(a->texture.version == b->texture.version, c.same);
  }
}

class ProfilePicturesTest : public RacersTest {
 protected:
  ProfilePictureManager* MakePool(int count) {
    // The object stays inactive until the pictures are in place, so the pool never goes live with
    // an unfilled list. A count of 0 gives an empty pool.
    engine::GameObject* object = engine::GameObject::Create("Pictures");
    object->SetActive(false);
    auto* pool = object->AddComponent<ProfilePictureManager>();
    pool->pictures = scenes::AvatarSprites(count, 8);
    object->SetActive(true);
    return pool;
  }

  // These racers have no body or sensors, just a player and a picture that refer to each other.
  std::vector<ProfilePicture*> MakeRacers(int count) {
    std::vector<ProfilePicture*> out;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* root = engine::GameObject::Create("Racer");
      auto* player = root->AddComponent<Stepdash::Player>();
      auto* picture = root->AddComponent<ProfilePicture>();
      picture->player = player;
      player->profilePicture = picture;
      out.push_back(picture);
    }
    return out;
  }
};

TEST_F(ProfilePicturesTest, NoTwoRacersShareAPictureAndAnEmptyPoolGivesNone) {
  struct Case {
    int pictures, racers, withPicture;
  };
  // With 24 pictures for 21 racers, 3 remain in the pool. With 3 for 5, two racers go without and
  // none remain. With 0 for 2, nobody gets one.
  for (const Case c : {Case{24, 21, 21}, Case{3, 5, 3}, Case{0, 2, 0}}) {
    SCOPED_TRACE(std::to_string(c.pictures) + " pictures, " + std::to_string(c.racers) + " racers");
    // The test framework runs SetUp once per test, not once per case, so the engine is reset and
    // set up by hand to keep racers and pools of an earlier case out of this one.
    engine::Engine::Reset();
    SetUp();
    GameFramework::Game* game = MakeGame();
    ProfilePictureManager* pool = MakePool(c.pictures);
    const std::vector<ProfilePicture*> racers = MakeRacers(c.racers);
    int changes = 0;
    // Subscribed before the first load, otherwise the notices raised while pictures are handed out
    // would be missed.
    for (ProfilePicture* r : racers) r->onPictureSpriteChange.Subscribe([&] { ++changes; });
    game->CallFirstLoadGame();
    Frames(1);
    std::set<const engine::ui::Sprite*> seen;
    int with = 0;
    for (ProfilePicture* r : racers) {
      if (!r->PictureSprite()) continue;
      ++with;
      // The insert reports false when the sprite is already in the set, which means two racers
      // hold the same one.
      EXPECT_TRUE(seen.insert(r->PictureSprite().get()).second) << "a picture handed out twice";
    }
    EXPECT_EQ(with, c.withPicture);
    EXPECT_EQ(changes, c.racers) << "every racer is told, with a picture or without";
    // Each picture given out takes one index from the pool, so 24 less 21 leaves 3.
    EXPECT_EQ(pool->availableIndices.size(), static_cast<size_t>(c.pictures - c.withPicture));
  }
}

}  // namespace
}  // namespace standings_test
