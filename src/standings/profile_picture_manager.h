#pragma once

#include <memory>
#include <vector>

#include "game_flow/singleton_template.h"
#include "standings/side_random.h"

namespace engine::ui {
struct Sprite;
}

namespace Stepdash {

/// The racers' pictures: each handed out at most once in the life of a
/// scene, so no two racers of a race share one; when the pool is used up
/// racers get none.
class ProfilePictureManager
    : public GameFramework::Template::SingletonTemplate<ProfilePictureManager> {
 public:
  std::vector<std::shared_ptr<engine::ui::Sprite>> pictures;
  /// The pictures not handed out yet.
  std::vector<int> availableIndices;

  /// A picture not handed out before, drawn uniformly among those left (the
  /// manager's own generator, so pictures never move the race); none when
  /// the pool is empty or used up.
  std::shared_ptr<engine::ui::Sprite> RandomBotPicture();

  void Awake() override;

 private:
  SideRandom random_{3};
};

}  // namespace Stepdash
