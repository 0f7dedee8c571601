#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace VodUduzi {

/// A fixed reward when a game over is final: `moneyToGive` into `moneyName`.
class AddMoneyOnGameOverConfirmed : public engine::Behaviour {
 public:
  std::string moneyName;
  int moneyToGive = 1;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameOverConfirmed();

  engine::Subscription confirmed_;
};

}  // namespace VodUduzi
