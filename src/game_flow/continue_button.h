#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace GameFramework::SimpleGame {

/// The countdown screen's big button: a click asks to continue. It listens
/// to the interface button on its own object.
class ContinueButton : public engine::Behaviour {
 public:
  void OnClick();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription click_;
};

/// The countdown screen's "No thanks": a click turns the offer down, which
/// makes the game over final.
class DeclineContinueButton : public engine::Behaviour {
 public:
  void OnClick();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription click_;
};

}  // namespace GameFramework::SimpleGame
