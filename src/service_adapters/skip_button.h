#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {
class Activator;
}

namespace GameFramework::SimpleGame {

/// The play screen's skip: a click shows a rewarded ad, and a watched one
/// skips the level (it counts as completed). An ad that ends after the
/// level was completed anyway skips nothing.
class SkipButton : public engine::Behaviour {
 public:
  void OnClick();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRewardedAdEnd(bool success);

  engine::Subscription click_;
};

/// Offers the skip anew on every load: `delay` seconds after it, asks the
/// ads layer whether a rewarded ad can be shown and shows the button
/// (index 1) only then. A load that ends sooner asks nothing. The ads layer
/// keeps the answer listener, so later answers (the continue offer's) move
/// the button too.
class SkipButtonActivator : public GameBehaviour {
 public:
  static inline const std::string kTryToShowButton = "TryToShowButton";

  engine::Ref<Stepdash::Activator> activator;
  float delay = 1;

  void TryToShowButton();

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override;
  void OnLoadGameEnd(bool reloadSceneAfter) override;

 private:
  void Show(bool shown);
};

}  // namespace GameFramework::SimpleGame
